#include "fakeplatform.h"
#include "screen/window.h"
#include "screen/windowslot.h"

#include <QTest>

using screen::Control;
using screen::Kind;

namespace {

// A window with a little of everything: two frames of option buttons, a scroll bar, a check
// box and buttons in tab order.
class TestWindow : public screen::Window {
public:
    TestWindow()
        : Window(QStringLiteral("Test"), screen::Border::FixedDialog, 6000, 4000),
          frameA(add({.name = "frameA", .kind = Kind::Frame, .tabIndex = 0})),
          a1(add({.name = "a1", .kind = Kind::OptionButton, .tabIndex = 1}, &frameA)),
          a2(add({.name = "a2", .kind = Kind::OptionButton, .tabIndex = 2}, &frameA)),
          frameB(add({.name = "frameB", .kind = Kind::Frame, .tabIndex = 3})),
          b1(add({.name = "b1", .kind = Kind::OptionButton, .tabIndex = 4}, &frameB)),
          bar(add({.name = "bar", .kind = Kind::HScrollBar, .tabIndex = 5})),
          box(add({.name = "box", .kind = Kind::CheckBox, .tabIndex = 6})),
          first(add({.name = "first", .kind = Kind::CommandButton, .tabIndex = 7})),
          label(add({.name = "label", .kind = Kind::Label, .tabIndex = 8})),
          edit(add({.name = "edit", .kind = Kind::TextBox, .tabIndex = 9})) {
        finishTabOrder();
        bar.onChange = [this] { changes.push_back(bar.value()); };
    }
    int loads = 0;
    void load() override { ++loads; }

    Control& frameA;
    Control& a1;
    Control& a2;
    Control& frameB;
    Control& b1;
    Control& bar;
    Control& box;
    Control& first;
    Control& label;
    Control& edit;
    std::vector<int> changes;
};

QStringList tabNames(const screen::Window& w) {
    QStringList names;
    for (const Control* c : w.tabOrder())
        names << c->name();
    return names;
}

} // namespace

class TstScreen : public QObject {
    Q_OBJECT
private slots:
    void scrollValueStaysInRange_data();
    void scrollValueStaysInRange();
    void loweringMaxPullsValueDown();
    void optionButtonsDeselectWithinTheirFrameOnly();
    void checkBoxClickToggles();
    void tabOrderRenumbers_data();
    void tabOrderRenumbers();
    void firstShowFocusesFirstControlThatTakesFocus();
    void typingGoesThroughKeyHandler();
    void windowSlotCreatesLoadsAndDestroys();
    void windowMayCloseFromItsOwnHandler();
    void outerWidthStaysWhenFrameIsLearned();
    void placeKeptWhenFrameIsLearned_data();
    void placeKeptWhenFrameIsLearned();
    void neverAboveTheWindowItStandsBelow_data();
    void neverAboveTheWindowItStandsBelow();
};

void TstScreen::scrollValueStaysInRange_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("handlerRuns");
    QTest::newRow("inside") << 7 << 7 << true;
    QTest::newRow("same as now") << 3 << 3 << false;
    QTest::newRow("above max") << 50 << 10 << true;
    QTest::newRow("below min") << -4 << 0 << true;
}

void TstScreen::scrollValueStaysInRange() {
    QFETCH(int, set);
    QFETCH(int, expected);
    QFETCH(bool, handlerRuns);
    TestWindow w;
    w.bar.setMax(10);
    w.bar.setValue(3);
    w.changes.clear();
    w.bar.setValue(set);
    QCOMPARE(w.bar.value(), expected);
    QCOMPARE(w.changes.size(), handlerRuns ? size_t(1) : size_t(0));
}

void TstScreen::loweringMaxPullsValueDown() {
    TestWindow w;
    w.bar.setMax(20);
    w.bar.setValue(15);
    w.changes.clear();
    w.bar.setMax(30); // raising leaves the value
    w.bar.setMax(15); // down to the value: nothing moves
    QCOMPARE(w.changes, std::vector<int>{});
    w.bar.setMax(4);
    QCOMPARE(w.bar.value(), 4);
    QCOMPARE(w.changes, std::vector<int>{4});
    w.bar.setMax(70000); // a 16-bit maximum
    QCOMPARE(w.bar.max(), 32767);
}

void TstScreen::optionButtonsDeselectWithinTheirFrameOnly() {
    TestWindow w;
    w.b1.setValue(1);
    w.a1.userClick();
    QCOMPARE(w.a1.value(), 1);
    w.a2.setValue(1);
    QCOMPARE(w.a1.value(), 0);
    QCOMPARE(w.a2.value(), 1);
    QCOMPARE(w.b1.value(), 1);
    w.a2.userClick(); // clicking the selected one keeps it selected
    QCOMPARE(w.a2.value(), 1);
}

void TstScreen::checkBoxClickToggles() {
    TestWindow w;
    int clicks = 0;
    w.box.onClick = [&] { ++clicks; };
    w.box.userClick();
    QCOMPARE(w.box.value(), 1);
    w.box.userClick();
    QCOMPARE(w.box.value(), 0);
    QCOMPARE(clicks, 2);
}

void TstScreen::tabOrderRenumbers_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("forward") << "first" << 1
                             << QStringList{"frameA", "first", "a1",  "a2",    "frameB",
                                            "b1",     "bar",   "box", "label", "edit"};
    QTest::newRow("backward") << "a1" << 8
                              << QStringList{"frameA", "a2",    "frameB", "b1", "bar",
                                             "box",    "first", "label",  "a1", "edit"};
    QTest::newRow("beyond the end")
        << "frameA" << 99 << QStringList{"a1",  "a2",    "frameB", "b1",   "bar",
                                         "box", "first", "label",  "edit", "frameA"};
}

void TstScreen::tabOrderRenumbers() {
    QFETCH(QString, control);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    TestWindow w;
    w.control(control)->setTabIndex(to);
    QCOMPARE(tabNames(w), order);
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(w.control(order[i])->tabIndex(), i);
}

void TstScreen::firstShowFocusesFirstControlThatTakesFocus() {
    TestWindow w;
    w.frameA.hide(); // hides a1 and a2 with it
    w.b1.hide();
    w.bar.hide();
    w.show();
    QVERIFY(w.focus());
    QCOMPARE(w.focus()->name(), QStringLiteral("box"));
}

void TstScreen::typingGoesThroughKeyHandler() {
    TestWindow w;
    std::vector<int> keys;
    w.edit.onKeyPress = [&](int& key) {
        keys.push_back(key);
        if (key == 'x')
            key = 0; // consumed
        if (key == 'a')
            key = 'A'; // replaced
    };
    int changes = 0;
    w.edit.onChange = [&] { ++changes; };
    w.edit.userType(QStringLiteral("axb"));
    w.edit.userKey(13);
    QCOMPARE(w.edit.text(), QStringLiteral("Ab"));
    QCOMPARE(keys, (std::vector<int>{'a', 'x', 'b', 13}));
    QCOMPARE(changes, 2);
    w.edit.userKey(8);
    QCOMPARE(w.edit.text(), QStringLiteral("A"));
}

namespace {
// Counts how often a window is brought to the front.
struct Activations : screen::WindowListener {
    int count = 0;
    void windowChanged(screen::Window&, screen::WindowProperty what) override {
        if (what == screen::WindowProperty::Activate)
            ++count;
    }
    void controlChanged(screen::Control&, screen::Property) override {}
    void windowGone(screen::Window&) override {}
};
} // namespace

void TstScreen::windowSlotCreatesLoadsAndDestroys() {
    FakePlatform platform;
    Activations activations;
    platform.onCreated = [&activations](screen::Window& w) { w.setListener(&activations); };
    screen::WindowSlot<TestWindow> slot(platform, [] { return std::make_unique<TestWindow>(); });
    QVERIFY(!slot.isOpen());
    slot.close(); // closing what is not open does nothing
    QCOMPARE(platform.destroyed.size(), 0);
    slot.show();
    slot.show(); // an open window is only brought to the front
    QCOMPARE(platform.created, QStringList{"Test"});
    QCOMPARE(slot->loads, 1);
    QCOMPARE(activations.count, 2);
    slot->edit.setText(QStringLiteral("typed"));
    slot.close();
    QCOMPARE(platform.destroyed, QStringList{"Test"});
    QVERIFY(!slot.isOpen());
    QCOMPARE(slot->edit.text(), QString()); // a fresh window
    QCOMPARE(platform.created.size(), 2);
}

void TstScreen::windowMayCloseFromItsOwnHandler() {
    FakePlatform platform;
    screen::WindowSlot<TestWindow>* self = nullptr;
    screen::WindowSlot<TestWindow> slot(platform, [&self] {
        auto w = std::make_unique<TestWindow>();
        w->first.onClick = [&self] { self->close(); };
        w->label.onClick = [&self] { self->close(); };
        return w;
    });
    self = &slot;
    slot->first.userClick();
    QVERIFY(!slot.isOpen());
    slot->label.userClick();
    QVERIFY(!slot.isOpen());
}

void TstScreen::outerWidthStaysWhenFrameIsLearned() {
    TestWindow w;
    w.setOuterWidthFixed(true);
    w.setWidth(6800);
    w.setFrame(QMargins(30, 450, 30, 30));
    QCOMPARE(w.width(), 6800);
    QCOMPARE(w.clientWidth(), 6740);
    QCOMPARE(w.height(), 4000 + 480);
}

void TstScreen::placeKeptWhenFrameIsLearned_data() {
    QTest::addColumn<int>("zugabe");
    QTest::addColumn<bool>("movedAfter");
    QTest::newRow("centred") << 0 << false;
    QTest::newRow("centred with room below") << 2000 << false;
    QTest::newRow("above another window") << -3000 << false;
    QTest::newRow("moved after centring") << 0 << true;
}

void TstScreen::placeKeptWhenFrameIsLearned() {
    // The frame the window manager draws is known only once the window is on the screen; a
    // centred window is centred again with it, a window put elsewhere stays where it was put.
    QFETCH(int, zugabe);
    QFETCH(bool, movedAfter);
    TestWindow w;
    const QSize screen(1280 * 15, 1024 * 15);
    w.centre(screen, zugabe);
    if (movedAfter)
        w.move(450, 600);
    const int left = w.left();
    const int top = w.top();
    w.setFrame(QMargins(15, 240, 15, 15));
    if (movedAfter) {
        QCOMPARE(QPoint(w.left(), w.top()), QPoint(left, top));
        return;
    }
    QCOMPARE(w.left(), (screen.width() - w.width()) / 2);
    QCOMPARE(w.top(), (screen.height() - w.height() - zugabe) / 2);
    QVERIFY(w.top() != top);
}

void TstScreen::neverAboveTheWindowItStandsBelow_data() {
    QTest::addColumn<int>("titleBar");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("below");
    QTest::addColumn<QString>("where");
    // A window of 4000 twips and its frame, centred with 3000 twips of room above it, below a
    // window whose lower edge is at "below": where the title bar is tall (GNOME's), centring
    // alone would cover that window's lower edge.
    QTest::newRow("thin title bar: centred") << 240 << 15360 << 6980 << "centred";
    QTest::newRow("tall title bar: just below") << 555 << 15360 << 6980 << "below";
    QTest::newRow("short screen: as low as the screen allows") << 555 << 13000 << 9000 << "bottom";
}

void TstScreen::neverAboveTheWindowItStandsBelow() {
    QFETCH(int, titleBar);
    QFETCH(int, screenHeight);
    QFETCH(int, below);
    QFETCH(QString, where);
    TestWindow w;
    const QSize screen(1280 * 15, screenHeight);
    w.centre(screen, -3000, below);
    // As the window manager frames it, after it was first placed.
    w.setFrame(QMargins(15, titleBar, 15, 15));
    const int centred = (screen.height() - w.height() + 3000) / 2;
    const int want = where == "centred" ? centred
                     : where == "below" ? below
                                        : screen.height() - w.height();
    QCOMPARE(w.top(), want);
    QCOMPARE(w.left(), (screen.width() - w.width()) / 2);
    QCOMPARE(centred < below, where != "centred");
}

QTEST_GUILESS_MAIN(TstScreen)
#include "tst_screen.moc"
