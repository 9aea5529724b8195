// Spin button controls (WC_SPINBUTTON): a text field with up and down arrows over a number range
// or an array of texts; masters spin their servants.
#include "platform/pm/PmSpinButton.h"

#include "PmClasses.h"
#include "PmLineEdit.h"
#include "PmText.h"
#include "PmTextControlClass.h"
#include "PmWidgetHooks.h"
#include "PmWindowTable.h"
#include "platform/pm/PmWindows.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// A held arrow steps at once, again after firstRepeatMs, and then every repeatMs; fastestRepeatMs
// is the floor for SPBS_FASTSPIN.
constexpr int firstRepeatMs = 400;
constexpr int repeatMs = 80;
constexpr int fastestRepeatMs = 15;
constexpr int arrowWidth = 16;

enum class Direction { Up, Down };

// Declared ahead because the arrows hold a pointer to the spin button, and its members call SpinOf
// before either is defined.
class SpinButtonWidget;
SpinButtonWidget* SpinOf(HWND hwnd);

// The two arrows, one above the other.
class SpinArrows : public QWidget {
public:
    explicit SpinArrows(SpinButtonWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SpinButtonWidget* spin;
    std::optional<Direction> pressed;
};

// Keeps the current value apart from the text in the field, which may be half typed. TakeValidText
// moves the text into the value and ShowValue writes the value back. With texts in array the value
// is an index from 0, otherwise a number between lower and upper. Members of a group know each
// other by window handle and look the widget up at each use.
class SpinButtonWidget : public QWidget, public PmWindowWidget {
public:
    SpinButtonWidget(HWND hwnd, QWidget* parent)
        : QWidget(parent), window(hwnd), field(new LimitedLineEdit(this)),
          arrows(new SpinArrows(this)) {
        field->Validator().SetLimit(0);
        setFocusProxy(field);
        // The filter sees the field's focus changes and arrow keys before the field does.
        field->installEventFilter(this);
        repeat.setSingleShot(false);
        connect(&repeat, &QTimer::timeout, this, [this] { RepeatStep(); });
        // textEdited comes from the user's edits only, so text set by the program sends no
        // SPBN_CHANGE from here.
        connect(field, &QLineEdit::textEdited, this,
                [this] { SendControlNotification(window, SPBN_CHANGE, window); });
        WindowStyleChanged();
        ShowValue();
    }

    ~SpinButtonWidget() override {
        // Servants and master forget this window.
        if (SpinButtonWidget* boss = SpinOf(master)) {
            std::erase(boss->servants, window);
        }
        // Servants become spin buttons of their own again. Their arrows are shown before LayOut,
        // which gives them room only when they are visible.
        for (HWND servant : servants) {
            if (SpinButtonWidget* member = SpinOf(servant)) {
                member->master = 0;
                member->arrows->show();
                member->LayOut();
            }
        }
    }

    void WindowStyleChanged() override {
        ApplyStyle();
        ShowValue();
    }

    void ApplyStyle() {
        const WindowRecord* record = FindWindowRecord(window);
        if (record == nullptr) {
            return;
        }
        const ULONG style = record->style;
        // SPBS_JUSTCENTER is also the mask for the justification bits, so the masked value is
        // compared as a whole. With none of the three styles, numbers go to the right and array
        // texts to the left.
        const ULONG justify = style & SPBS_JUSTCENTER;
        Qt::Alignment alignment;
        if (justify == SPBS_JUSTCENTER) {
            alignment = HorizontalAlignment(true, false);
        } else if (justify == SPBS_JUSTLEFT) {
            alignment = HorizontalAlignment(false, false);
        } else if (justify == SPBS_JUSTRIGHT) {
            alignment = HorizontalAlignment(false, true);
        } else {
            alignment = HorizontalAlignment(false, array.empty());
        }
        field->setAlignment(alignment);
        field->setFrame((style & SPBS_NOBORDER) == 0);
        field->setReadOnly((style & SPBS_READONLY) != 0);
        // An array may hold words, so the digit check applies to number ranges only. It depends on
        // lower and array, which is why ApplyStyle has to run again after either changes.
        field->Validator().SetDigitsOnly((style & SPBS_NUMERICONLY) != 0 && array.empty(),
                                         lower < 0);
    }

    // Values.
    void SetLimits(LONG upperLimit, LONG lowerLimit) {
        if (lowerLimit > upperLimit) {
            std::swap(lowerLimit, upperLimit);
        }
        // Text the user is still typing (empty, or not yet a value) stays in the field unless
        // the new limits move the value; a page that sets limits on every SPBN_CHANGE must not
        // take the half-typed text away.
        const bool typing = field->hasFocus() && field->text() != DisplayText();
        // The text is judged by the old range or array, so this comes before they are replaced.
        TakeValidText();
        array.clear();
        lower = lowerLimit;
        upper = upperLimit;
        const LONG before = value;
        value = std::clamp(value, lower, upper);
        ApplyStyle();
        // With value 12 and the field just emptied by the user, limits 1 to 30 leave it empty;
        // limits 1 to 10 move the value to 10, which is then shown.
        if (!typing || value != before || field->text() == DisplayText()) {
            ShowValue();
        }
    }

    void SetArray(std::vector<std::string> entries) {
        TakeValidText();
        array = std::move(entries);
        // The former value carries over as an index: 7 with three texts becomes 2. An empty array
        // sets 0 and returns to the number range.
        value = array.empty() ? 0 : std::clamp<LONG>(value, 0, ArrayLast());
        WindowStyleChanged();
    }

    // The value is taken and shown even outside the range; the result tells the caller whether it
    // lies inside.
    bool SetCurrentValue(LONG newValue) {
        value = newValue;
        ShowValue();
        return InRange(value);
    }

    void QueryLimits(LONG* upperOut, LONG* lowerOut) const {
        if (upperOut != nullptr) {
            *upperOut = array.empty() ? upper : ArrayLast();
        }
        if (lowerOut != nullptr) {
            *lowerOut = array.empty() ? lower : 0;
        }
    }

    void SetTextLimit(qsizetype characters) { field->Validator().SetLimit(characters); }

    // SPBM_QUERYVALUE.
    bool QueryValue(void* buffer, USHORT size, USHORT how) {
        // The result says whether the field's text is valid, and the buffer is filled either way.
        // SPBQ_DONOTUPDATE changes neither value nor field. In the other modes valid text becomes
        // the value; invalid text is replaced by the last value under SPBQ_ALWAYSUPDATE and
        // otherwise stays in the field.
        const std::optional<LONG> typed = TypedValue();
        const bool valid = typed.has_value();
        LONG answer = value;
        if (how == SPBQ_DONOTUPDATE) {
            answer = typed.value_or(value);
        } else if (valid) {
            // The text can differ while the value is the same: "7" with padding and an upper limit
            // of 12 is rewritten as "07".
            if (*typed != value || field->text() != DisplayText()) {
                value = *typed;
                ShowValue();
            }
            answer = value;
        } else if (how == SPBQ_ALWAYSUPDATE) {
            ShowValue();
        }
        if (buffer != nullptr) {
            // A size of 0 asks for the number, or the index in an array, so the buffer must have
            // room for a LONG; any other size asks for text.
            if (size == 0) {
                std::memcpy(buffer, &answer, sizeof answer);
            } else {
                const std::string shown =
                    how == SPBQ_DONOTUPDATE ? field->text().toStdString() : TextOf(answer);
                CopyTextToBuffer(shown, size, static_cast<char*>(buffer));
            }
        }
        return valid;
    }

    // Master and servants.
    bool SetMaster(HWND newMaster) {
        SpinButtonWidget* boss = newMaster != 0 ? SpinOf(newMaster) : nullptr;
        // Checked before any link changes, so a refused master leaves the old group intact. 0
        // leaves the group without joining another.
        if (newMaster != 0 && (boss == nullptr || boss == this)) {
            return false;
        }
        if (SpinButtonWidget* old = SpinOf(master)) {
            // Leaving the old master first also keeps a window from being listed twice when the
            // same master is set again.
            std::erase(old->servants, window);
            if (old->activeMember == window) {
                old->activeMember = 0;
            }
        }
        master = newMaster;
        if (boss != nullptr) {
            boss->servants.push_back(window);
        }
        // A servant has no arrows of its own; LayOut follows because it reads their visibility.
        arrows->setVisible(master == 0);
        LayOut();
        return true;
    }

    // One step of the arrows: spins the member of the group that last had the focus.
    void ArrowStep(Direction direction) {
        SpinButtonWidget* target = SpinTarget();
        target->Step(direction, true);
    }

    void ArrowPressed(Direction direction) {
        SpinButtonWidget* target = SpinTarget();
        // The focus moves before the step, so the field that loses it has already settled its
        // text.
        if (!target->field->hasFocus()) {
            target->field->setFocus(Qt::MouseFocusReason);
        }
        // The press is tracked here, by the owner of the arrows, even when the steps go to a
        // servant.
        held = direction;
        heldSteps = 0;
        ArrowStep(direction);
        repeat.start(firstRepeatMs);
    }

    void ArrowReleased() {
        // Nothing held means no spin to end, so one press sends at most one SPBN_ENDSPIN.
        if (!held) {
            return;
        }
        held.reset();
        repeat.stop();
        SendControlNotification(SpinTarget()->window, SPBN_ENDSPIN, SpinTarget()->window);
    }

    // Spins this spin button itself by steps, notifying as the arrows do.
    void Step(Direction direction, bool notify) {
        // Counting starts from what the user typed: "20" followed by Up gives 21 when the range
        // allows it.
        TakeValidText();
        const LONG first = array.empty() ? lower : 0;
        const LONG last = array.empty() ? upper : ArrayLast();
        const LONG before = value;
        if (!array.empty() || first <= last) {
            if (direction == Direction::Up) {
                // The range wraps: from 1 to 12, Up at 12 gives 1 and Down at 1 gives 12. A value
                // outside comes back in: Up from -5 gives 1, Down from 20 gives 12. Testing the
                // end first also keeps the sum from overflowing.
                value = value >= last ? first : std::max<LONG>(value + 1, first);
            } else {
                value = value <= first ? last : std::min<LONG>(value - 1, last);
            }
        }
        ShowValue();
        if (notify) {
            // The arrow notification goes out even when the value stays, as in a range of one
            // number; SPBN_CHANGE follows only after a real change.
            SendControlNotification(
                window, direction == Direction::Up ? SPBN_UPARROW : SPBN_DOWNARROW, window);
            if (value != before) {
                SendControlNotification(window, SPBN_CHANGE, window);
            }
        }
    }

    void EndSpin() { SendControlNotification(window, SPBN_ENDSPIN, window); }

    HWND Window() const { return window; }

protected:
    void resizeEvent(QResizeEvent* /*event*/) override { LayOut(); }
    void mousePressEvent(QMouseEvent* event) override { ForwardMouseToChild(this, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { ForwardMouseToChild(this, event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { ForwardMouseToChild(this, event); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field) {
            return false;
        }
        switch (event->type()) {
        case QEvent::FocusIn: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The master remembers which member its arrows spin. Focus in a field without a master
            // sets its own activeMember back to 0, meaning itself.
            if (SpinButtonWidget* boss = SpinOf(master)) {
                boss->activeMember = window;
            } else {
                activeMember = 0;
            }
            if (IsFocusChange(reason)) {
                SendControlNotification(window, SPBN_SETFOCUS, window);
            }
            return false;
        }
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (IsFocusChange(reason)) {
                // On leaving, valid text becomes the value and other text gives way to the last
                // one: in 1 to 12, "7" stays and "15" is replaced.
                TakeValidText();
                ShowValue();
                SendControlNotification(window, SPBN_KILLFOCUS, window);
            }
            return false;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                Step(key->key() == Qt::Key_Up ? Direction::Up : Direction::Down, true);
                // The key is used up here, so the field does not act on it as well.
                return true;
            }
            return false;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Qt also sends releases while a held key repeats; skipping those gives one
            // SPBN_ENDSPIN when the key really goes up.
            if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !key->isAutoRepeat()) {
                EndSpin();
                return true;
            }
            return false;
        }
        default: return false;
        }
    }

private:
    // Switching windows or opening a popup keeps the user's place in the field, so neither sends
    // focus notifications nor settles half-typed text.
    static bool IsFocusChange(Qt::FocusReason reason) {
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }

    LONG ArrayLast() const { return static_cast<LONG>(array.size()) - 1; }

    bool InRange(LONG v) const {
        return array.empty() ? v >= lower && v <= upper : v >= 0 && v <= ArrayLast();
    }

    bool PadWithZeros() const {
        const WindowRecord* record = FindWindowRecord(window);
        return record != nullptr && (record->style & SPBS_PADWITHZEROS) != 0;
    }

    std::string TextOf(LONG v) const {
        if (!array.empty()) {
            return v >= 0 && v <= ArrayLast() ? array[static_cast<std::size_t>(v)] : std::string();
        }
        // Widened before the sign is dropped, because the lowest LONG has no positive counterpart.
        std::string digits = std::to_string(v < 0 ? -static_cast<long long>(v) : v);
        if (PadWithZeros()) {
            // The longer limit sets the width, without its sign: from -5 to 120 it is 3, so 7
            // shows as "007" and -5 as "-005".
            const std::size_t width =
                std::max(std::to_string(std::llabs(static_cast<long long>(lower))).size(),
                         std::to_string(std::llabs(static_cast<long long>(upper))).size());
            if (digits.size() < width) {
                digits.insert(0, width - digits.size(), '0');
            }
        }
        return v < 0 ? "-" + digits : digits;
    }

    QString DisplayText() const { return QString::fromStdString(TextOf(value)); }

    void ShowValue() {
        const QString shown = DisplayText();
        // Text that is already right is not set again, which leaves the user's cursor and
        // selection alone.
        if (field->text() != shown) {
            field->SetTextFromProgram(shown);
        }
    }

    // The value the field's text stands for, when it is valid.
    std::optional<LONG> TypedValue() const {
        const QString text = field->text().trimmed();
        // The shown text is tested before the search because an array may repeat a text: with "A",
        // "B", "A" and value 2, a search would answer 0.
        if (text == DisplayText()) {
            return InRange(value) ? std::optional<LONG>(value) : std::nullopt;
        }
        if (!array.empty()) {
            for (std::size_t i = 0; i < array.size(); ++i) {
                if (text.compare(QString::fromStdString(array[i]), Qt::CaseInsensitive) == 0) {
                    return static_cast<LONG>(i);
                }
            }
            return std::nullopt;
        }
        bool ok = false;
        // Read in the wider type so that a number too large for a LONG is refused by the limits
        // and not cut down to fit.
        const long long number = text.toLongLong(&ok, 10);
        if (!ok || number < lower || number > upper) {
            return std::nullopt;
        }
        return static_cast<LONG>(number);
    }

    // Invalid text leaves the value as it was. The field is not rewritten here; callers do that
    // with ShowValue when they want it.
    void TakeValidText() {
        if (field->text() == DisplayText()) {
            return;
        }
        if (const std::optional<LONG> typed = TypedValue()) {
            value = *typed;
        }
    }

    SpinButtonWidget* SpinTarget() {
        // No active member, or a handle that no longer leads to a spin button, means this one
        // spins itself.
        if (SpinButtonWidget* member = SpinOf(activeMember)) {
            return member;
        }
        return this;
    }

    void RepeatStep() {
        if (!held) {
            repeat.stop();
            return;
        }
        ++heldSteps;
        const WindowRecord* record = FindWindowRecord(window);
        const bool fast = record != nullptr && (record->style & SPBS_FASTSPIN) != 0;
        int interval = repeatMs;
        if (fast) {
            // Each repeat takes 4 ms off: the first gives 76, the sixteenth 16, and from the
            // seventeenth it stays at 15.
            interval = std::max(fastestRepeatMs, repeatMs - heldSteps * 4);
        }
        repeat.setInterval(interval);
        ArrowStep(*held);
    }

    void LayOut() {
        // isVisibleTo counts the arrows as visible while the window itself is still hidden;
        // isVisible would leave them no room before the first show.
        const int arrowsWidth = arrows->isVisibleTo(this) ? arrowWidth : 0;
        field->setGeometry(0, 0, std::max(0, width() - arrowsWidth), height());
        arrows->setGeometry(width() - arrowsWidth, 0, arrowsWidth, height());
    }

    friend class SpinArrows;

    HWND window;
    LimitedLineEdit* field; // owned by this widget
    SpinArrows* arrows;     // owned by this widget
    // Not empty: the value is an index into it and the limits are out of use.
    std::vector<std::string> array;
    LONG lower = 0;
    LONG upper = 0;
    LONG value = 0;
    HWND master = 0;
    // The other side of the servants' master handles; both must change together.
    std::vector<HWND> servants;
    HWND activeMember = 0; // the servant that last had the focus (0: this one)
    QTimer repeat;
    std::optional<Direction> held;
    int heldSteps = 0;
};

SpinArrows::SpinArrows(SpinButtonWidget* owner) : QWidget(owner), spin(owner) {
    // A click on the arrows must not take the focus from a field; ArrowPressed decides which field
    // gets it.
    setFocusPolicy(Qt::NoFocus);
}

void SpinArrows::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int half = height() / 2;
    for (const Direction direction : {Direction::Up, Direction::Down}) {
        QStyleOption option;
        option.initFrom(this);
        // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
        option.rect = direction == Direction::Up ? QRect(0, 0, width(), half)
                                                 : QRect(0, half, width(), height() - half);
        if (pressed == direction) {
            option.state |= QStyle::State_Sunken;
        }
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        style()->drawPrimitive(direction == Direction::Up ? QStyle::PE_IndicatorArrowUp
                                                          : QStyle::PE_IndicatorArrowDown,
                               &option, &painter, this);
    }
}

void SpinArrows::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    pressed = event->position().y() < height() / 2.0 ? Direction::Up : Direction::Down;
    update();
    spin->ArrowPressed(*pressed);
}

// Qt sends the release to the widget that took the press, so letting go outside the arrows stops
// the spin too.
void SpinArrows::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed) {
        return;
    }
    pressed.reset();
    update();
    spin->ArrowReleased();
}

SpinButtonWidget* SpinOf(HWND hwnd) {
    if (hwnd == 0) {
        return nullptr;
    }
    const WindowRecord* record = FindWindowRecord(hwnd);
    // The cast gives null for a window of another class, so a handle from a message can be tried
    // without knowing its class.
    return record != nullptr ? dynamic_cast<SpinButtonWidget*>(record->widget.get()) : nullptr;
}

LONG SignedLong(MPARAM mp) {
    // Restores the sign, so limits and values below zero arrive as negative numbers.
    return static_cast<LONG>(LONGFROMMP(mp));
}

MRESULT SpinButtonClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    SpinButtonWidget* spin = SpinOf(hwnd);
    // The SPBM_ cases below use spin without a check and rely on their ids lying in this range;
    // one added outside it needs its own test.
    if (spin == nullptr && msg >= SPBM_OVERRIDESETLIMITS && msg <= SPBM_SETMASTER) {
        return FALSE;
    }
    switch (msg) {
    case SPBM_SETLIMITS:
    case SPBM_OVERRIDESETLIMITS: spin->SetLimits(SignedLong(mp1), SignedLong(mp2)); return TRUE;
    case SPBM_QUERYLIMITS:
        spin->QueryLimits(static_cast<LONG*>(PVOIDFROMMP(mp1)),
                          static_cast<LONG*>(PVOIDFROMMP(mp2)));
        return TRUE;
    case SPBM_SETTEXTLIMIT: spin->SetTextLimit(SHORT1FROMMP(mp1)); return TRUE;
    case SPBM_SPINUP:
    case SPBM_SPINDOWN: {
        // A count of 0 still makes one step. Each step notifies, and a single SPBN_ENDSPIN closes
        // the run.
        const USHORT steps = std::max<USHORT>(SHORT1FROMMP(mp1), 1);
        for (USHORT i = 0; i < steps; ++i) {
            spin->Step(msg == SPBM_SPINUP ? Direction::Up : Direction::Down, true);
        }
        spin->EndSpin();
        return TRUE;
    }
    case SPBM_QUERYVALUE:
        return spin->QueryValue(PVOIDFROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)) ? TRUE
                                                                                        : FALSE;
    case SPBM_SETARRAY: {
        std::vector<std::string> entries;
        const auto* texts = static_cast<const char* const*>(PVOIDFROMMP(mp1));
        const ULONG count = texts != nullptr ? LONGFROMMP(mp2) : 0;
        for (ULONG i = 0; i < count; ++i) {
            // The texts are copied, so the caller may release them afterwards. A null entry
            // becomes an empty text, which keeps the later indexes right.
            entries.emplace_back(texts[i] != nullptr ? texts[i] : "");
        }
        spin->SetArray(std::move(entries));
        return TRUE;
    }
    case SPBM_SETCURRENTVALUE: return spin->SetCurrentValue(SignedLong(mp1)) ? TRUE : FALSE;
    case SPBM_SETMASTER: return spin->SetMaster(HWNDFROMMP(mp1)) ? TRUE : FALSE;
    case WM_CHAR:
        if ((SHORT1FROMMP(mp1) & KC_VIRTUALKEY) != 0 &&
            (SHORT2FROMMP(mp2) == VK_UP || SHORT2FROMMP(mp2) == VK_DOWN)) {
            return TRUE; // the field spins on these itself
        }
        return TextControlCharMessage(hwnd, msg, mp1, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace

void RegisterSpinButtonClass() {
    RegisterTextControlClass<SpinButtonWidget>(WC_SPINBUTTON, SpinButtonClassProc);
}
