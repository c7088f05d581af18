#pragma once

#include "screen/platform.h"

#include <functional>
#include <memory>

namespace screen {

// A window other than the main one: created on first use, with its load handler, and
// destroyed when closed, losing everything in it. The next use creates a fresh one.
template <class W> class WindowSlot {
public:
    using Factory = std::function<std::unique_ptr<W>()>;

    WindowSlot(Platform& platform, Factory factory)
        : platform_(platform), factory_(std::move(factory)) {}
    ~WindowSlot() { close(); }
    WindowSlot(const WindowSlot&) = delete;
    WindowSlot& operator=(const WindowSlot&) = delete;

    bool isOpen() const { return window_ != nullptr; }
    W* ifOpen() const { return window_.get(); }

    // The window, created (and loaded) when it does not exist.
    W& get() {
        if (!window_) {
            window_ = factory_();
            platform_.windowCreated(*window_);
            window_->load();
        }
        return *window_;
    }
    W* operator->() { return &get(); }

    // Shows the window without making it modal; an open one is only brought to the front.
    void show() {
        W& w = get();
        w.show();
        w.activate();
    }

    // Closing a window that is not open does nothing.
    void close() {
        if (!window_)
            return;
        std::unique_ptr<W> closing = std::move(window_);
        closing->hide();
        platform_.windowDestroyed(*closing);
    }

private:
    Platform& platform_;
    Factory factory_;
    std::unique_ptr<W> window_;
};

} // namespace screen
