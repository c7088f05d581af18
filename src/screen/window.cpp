#include "screen/window.h"

#include <algorithm>

namespace screen {

namespace {
// Usual frames at 96 dpi, in twips, until the window manager reports the real one.
QMargins defaultFrame(Border border) {
    switch (border) {
    case Border::FixedDialog:
        return {15, 300, 15, 15};
    case Border::FixedToolWindow:
        return {15, 270, 15, 15};
    case Border::None:
        break;
    }
    return {};
}
} // namespace

Window::Window(QString name, Border border, int clientWidth, int clientHeight)
    : name_(std::move(name)), border_(border), clientWidth_(clientWidth),
      clientHeight_(clientHeight), frame_(defaultFrame(border)) {}

Window::~Window() {
    if (listener_)
        listener_->windowGone(*this);
}

void Window::notify(WindowProperty what) {
    if (listener_)
        listener_->windowChanged(*this, what);
}

void Window::announce(const QString& message) {
    announcements_.append(message);
    if (announcements_.size() > 20)
        announcements_.removeFirst();
    if (listener_)
        listener_->announced(*this, message);
}

void Window::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    notify(WindowProperty::Caption);
}

void Window::move(int left, int top) {
    centredOn_.reset();
    if (left == left_ && top == top_)
        return;
    left_ = left;
    top_ = top;
    notify(WindowProperty::Geometry);
}

void Window::centre(QSize screen, int zugabe, int nichtUeber) {
    int top = (screen.height() - height() - zugabe) / 2;
    if (top < nichtUeber)
        top = std::max(top, std::min(nichtUeber, screen.height() - height()));
    move((screen.width() - width()) / 2, top);
    centredOn_ = Centring{screen, zugabe, nichtUeber};
}

void Window::setWidth(int width) {
    const int client = width - frame_.left() - frame_.right();
    if (client == clientWidth_)
        return;
    clientWidth_ = client;
    notify(WindowProperty::Geometry);
}

void Window::setFrame(const QMargins& frame) {
    if (frame == frame_)
        return;
    const int outer = width();
    frame_ = frame;
    if (outerWidthFixed_)
        clientWidth_ = outer - frame_.left() - frame_.right();
    if (const auto on = centredOn_)
        centre(on->screen, on->zugabe, on->nichtUeber);
    notify(WindowProperty::Geometry);
}

void Window::show() {
    if (!shownOnce_) {
        // On first showing, the focus goes to the first control in tab order that takes it.
        shownOnce_ = true;
        if (!focus_)
            focus_ = firstInTabOrder();
    }
    if (visible_)
        return;
    visible_ = true;
    notify(WindowProperty::Visible);
}

void Window::hide() {
    if (!visible_)
        return;
    visible_ = false;
    notify(WindowProperty::Visible);
}

void Window::setPicture(const QImage& picture) {
    picture_ = picture;
    notify(WindowProperty::Picture);
}

void Window::setFocus(Control& control) {
    focus_ = &control;
    notify(WindowProperty::Focus);
}

void Window::activate() {
    notify(WindowProperty::Activate);
}

Control* Window::firstInTabOrder() const {
    for (Control* c : tabOrder_)
        if (c->canTakeFocus())
            return c;
    return nullptr;
}

Control* Window::control(const QString& name) const {
    for (const auto& c : controls_)
        if (c->name() == name)
            return c.get();
    return nullptr;
}

int Window::tabIndexOf(const Control& control) const {
    const auto it = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    return it == tabOrder_.end() ? -1 : int(it - tabOrder_.begin());
}

void Window::moveInTabOrder(Control& control, int index) {
    const auto it = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    if (it == tabOrder_.end())
        return;
    index = std::clamp(index, 0, int(tabOrder_.size()) - 1);
    const int from = int(it - tabOrder_.begin());
    if (from == index)
        return;
    tabOrder_.erase(it);
    tabOrder_.insert(tabOrder_.begin() + index, &control);
    const int lo = std::min(from, index);
    const int hi = std::max(from, index);
    for (int i = lo; i <= hi; ++i)
        tabOrder_[size_t(i)]->notify(Property::TabIndex);
}

bool Window::userClose(CloseReason reason) {
    bool cancel = false;
    if (auto handler = onCloseRequest)
        handler(reason, cancel);
    return !cancel;
}

void Window::userClick() {
    if (auto handler = onClick)
        handler();
}

void Window::userHelp() {
    if (auto handler = onHelp)
        handler();
}

bool Window::userEscape() {
    auto handler = onEscape;
    if (handler)
        handler();
    return bool(handler);
}

void Window::userFocused(Control* control) {
    focus_ = control;
}

Control& Window::add(const ControlDef& def, Control* frame) {
    controls_.push_back(std::make_unique<Control>(*this, frame, def));
    Control& c = *controls_.back();
    if (def.tabIndex >= 0)
        initialTabs_.emplace_back(def.tabIndex, &c);
    return c;
}

void Window::finishTabOrder() {
    std::stable_sort(initialTabs_.begin(), initialTabs_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    tabOrder_.clear();
    for (const auto& [index, c] : initialTabs_)
        tabOrder_.push_back(c);
    initialTabs_.clear();
}

} // namespace screen
