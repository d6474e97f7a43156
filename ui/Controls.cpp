/*
 * Implements the control model. Each setter compares the new value with the stored one and returns
 * on no change; otherwise it stores the value and calls Changed, which passes the control to the
 * form's NotifyChanged. Handlers are TNotifyEvent values, and calling one opens an
 * Operation::Hold. A static depth counter lets the begin hook run only for the outermost new
 * operation, so handlers run from inside another belong to it. Check boxes, radio groups and edits
 * run their handler after a real change; actions push captions into client buttons; up-downs write
 * into an edit; timers restart through their driver.
 */
#include "ui/Controls.h"

#include <algorithm>

#include "ui/Form.h"
#include "ui/LabelFit.h"

namespace hf {

// --- Operation, TNotifyEvent ------------------------------------------------------------

namespace {
// A function-local static, built on first call, so one hook is shared by every Hold and
// SetOnBegin.
std::function<void()>& OnBeginHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

// Replaces any installed hook; an empty function counts as none at the test in Hold.
void Operation::SetOnBegin(std::function<void()> hook) { OnBeginHook() = std::move(hook); }

Operation::Hold::Hold(bool isNew) {
    // Only the outermost Hold may call the hook, and depth rises for every Hold, new or not.
    // Example: a click handler opens depth 1 and calls the hook; a check box it sets runs OnClick
    // at depth 1, so no hook runs.
    if (depth_ == 0 && isNew && OnBeginHook()) OnBeginHook()();
    ++depth_;
}

void TNotifyEvent::operator()(TObject* sender) const {
    // An empty event returns before opening an operation, so it never calls the begin hook.
    if (!Handler) return;
    // Opened before the handler so the hook runs first; the destructor lowers the depth when this
    // call ends, also when the handler throws.
    const Operation::Hold operation(true);
    Handler(sender);
}

// --- TControl ---------------------------------------------------------------------------

TControl::TControl(TForm& form, TControl* parent, ControlKind kind, std::string name)
    : form_(form), parent_(parent), kind_(kind), name_(std::move(name)) {
    // The form receives the control while only its TControl part is built; members of derived
    // classes are not yet initialised.
    form_.Register(this);
}

void TControl::Changed() { form_.NotifyChanged(*this); }

void TControl::SetBounds(int left, int top, int width, int height) {
    // Unchanged bounds return without notifying, so SetLeft or SetWidth with the current value is
    // silent.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed();
}

// Both go through SetBounds and share its same-value check and its single notification.
void TControl::SetLeft(int left) { SetBounds(left, top_, width_, height_); }
void TControl::SetWidth(int width) { SetBounds(left_, top_, width, height_); }

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed();
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed();
}

bool TControl::EffectivelyEnabled() const {
    // Checks the control's own flag, then each parent's up to the root; visibility plays no part.
    for (const TControl* c = this; c != nullptr; c = c->parent_) {
        if (!c->enabled_) return false;
    }
    return true;
}

void TControl::SetHint(std::string_view hint) {
    if (hint == hint_) return;
    hint_ = hint;
    Changed();
}

void TControl::SetShowHint(bool show) {
    if (show == showHint_) return;
    showHint_ = show;
    Changed();
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    Changed();
}

// --- TAction ----------------------------------------------------------------------------

void TAction::SetCaption(std::string_view caption) {
    // No same-value check: every call reaches every client, and buttons drop an unchanged caption
    // in their own SetCaption.
    caption_ = caption;
    for (TActionClient* client : clients_) client->ActionCaptionChanged(caption_);
}

bool TAction::Execute() {
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

void TAction::AddClient(TActionClient* client) {
    // A client added twice is kept once, so it hears each caption change once.
    if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) {
        clients_.push_back(client);
    }
}

// --- TLabel -----------------------------------------------------------------------------

void TLabel::SetCaption(std::string_view caption) {
    // Compared with the caption as set, not the shown one, which folder shortening may have
    // changed.
    if (caption == captionAsSet_) return;
    captionAsSet_ = caption;
    Fit();
}

void TLabel::AdjustSize() {
    // Measures first, so the width follows the new font even when Fit finds the shown text
    // unchanged and returns early.
    Resize();
    Fit();
}

void TLabel::ShortenFolder(std::string folder, int lines) {
    folder_ = std::move(folder);
    lines_ = lines;
    Fit();
}

std::string TLabel::Fitted(std::string_view caption) const {
    // Without a folder the caption is shown as set; otherwise ShortenFolderToFit gets a test that
    // asks the form how many lines a text takes on this label, accepting up to lines_.
    if (folder_.empty()) return std::string(caption);
    return ShortenFolderToFit(caption, folder_, [this](std::string_view text) {
        return Form().LinesOfText(*this, text) <= lines_;
    });
}

void TLabel::Fit() {
    std::string shown = Fitted(captionAsSet_);
    if (shown == caption_) return;
    caption_ = std::move(shown);
    // Resize comes before Changed, so the last notification sees caption and width that agree.
    Resize();
    Changed();
}

void TLabel::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TLabel::SetFontColor(TColor color) {
    if (color == fontColor_) return;
    fontColor_ = color;
    Changed();
}

void TLabel::SetAutoSize(bool autoSize) {
    // No early return: Resize notifies only through SetWidth, and only when the measured width
    // differs; turning auto-size off keeps the current width.
    autoSize_ = autoSize;
    Resize();
}

void TLabel::SetWordWrap(bool wrap) {
    if (wrap == wordWrap_) return;
    wordWrap_ = wrap;
    Changed();
}

void TLabel::SetBreaksAtBlanksOnly(bool only) {
    if (only == breaksAtBlanksOnly_) return;
    breaksAtBlanksOnly_ = only;
    Changed();
}

void TLabel::SetFilled(bool filled) {
    if (filled == filled_) return;
    filled_ = filled;
    Changed();
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed();
}

void TLabel::Resize() {
    // A word-wrapped label keeps its width and wraps inside it.
    if (!autoSize_ || wordWrap_) return;
    // The shown caption is measured, so a shortened folder yields a narrower label.
    SetWidth(Form().MeasureText(*this, caption_));
}

// --- TActionButton ----------------------------------------------------------------------

void TActionButton::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
}

void TActionButton::SetAction(TAction* action) {
    // A null action only clears the link and leaves the caption; a real one gains this button as
    // client and lends its caption at once.
    action_ = action;
    if (action_ != nullptr) {
        action_->AddClient(this);
        SetCaption(action_->Caption());
    }
}

void TActionButton::RunClickHandler() {
    // The button's own handler takes precedence; the action runs only without one, and neither
    // leaves the click with no effect.
    if (OnClick) {
        OnClick(this);
    } else if (action_ != nullptr) {
        action_->Execute();
    }
}

// --- TSpeedButton -----------------------------------------------------------------------

void TSpeedButton::SetDown(bool down) {
    if (down == down_) return;
    down_ = down;
    Changed();
}

void TSpeedButton::Click() {
    // Group index 0 never changes Down. In a group, a down button stays down unless allowAllUp_ is
    // set, yet the handler still runs.
    if (GroupIndex() != 0) {
        // Alone in its group: a down button comes up again only when the group allows it.
        if (!down_) {
            SetDown(true);
        } else if (allowAllUp_) {
            SetDown(false);
        }
    }
    RunClickHandler();
}

// --- TCheckBox --------------------------------------------------------------------------

void TCheckBox::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
}

void TCheckBox::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    // The view is told before the handler runs, and the handler reads the new state.
    Changed();
    OnClick(this);
}

// --- TRadioGroup ------------------------------------------------------------------------

void TRadioGroup::SetColumns(int columns) {
    // Values below 1 are ignored, so at least one column remains.
    if (columns == columns_ || columns < 1) return;
    columns_ = columns;
    Changed();
}

void TRadioGroup::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
}

void TRadioGroup::ClearItems() {
    items_.clear();
    // No OnClick here, and a notification even when the list was already empty.
    itemIndex_ = -1;
    Changed();
}

void TRadioGroup::AddItem(std::string_view text, std::uint32_t object) {
    items_.push_back({std::string(text), object});
    Changed();
}

void TRadioGroup::SetItemIndex(int index) {
    const int last = static_cast<int>(items_.size()) - 1;
    // The upper bound is at least -1, so std::clamp never gets bounds out of order. With 3 items,
    // 7 becomes 2 and -5 becomes -1; with none, any index becomes -1.
    index = std::clamp(index, -1, std::max(last, -1));
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Changed();
    OnClick(this);
}

std::string TRadioGroup::SelectedText() const {
    return itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)].Text : std::string();
}

std::uint32_t TRadioGroup::SelectedObject() const {
    return itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)].Object : 0;
}

// --- TEdit ------------------------------------------------------------------------------

void TEdit::SetText(std::string text) {
    if (text == text_) return;
    // Changed runs before OnChange; the text is moved in only after the comparison.
    text_ = std::move(text);
    Changed();
    OnChange(this);
}

// --- TUpDown ----------------------------------------------------------------------------

void TUpDown::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    // The position is pulled into the new range and always notified, but the associated edit is
    // not rewritten here.
    position_ = Clamp(position_);
    Changed();
}

int TUpDown::Clamp(int value) const {
    // Min and max of the bounds, so a reversed range works: with range (10, 0), 15 becomes 10.
    return std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

void TUpDown::SetPosition(int position) {
    position = Clamp(position);
    if (position != position_) {
        position_ = position;
        Changed();
    }
    // Written even when the position is unchanged; the edit's SetText runs its OnChange only if
    // its text differs, e.g. typed "abc" becomes "5".
    if (associate_ != nullptr) associate_->SetText(std::to_string(position_));
}

void TUpDown::SetAssociate(TEdit* edit) { associate_ = edit; }

void TUpDown::ClickArrow(bool up) {
    // The step's sign follows the range's direction: with min 10, max 0 and increment 1, up moves
    // by -1. Clamping stops at the end without wrapping.
    const int towardMax = max_ >= min_ ? increment_ : -increment_;
    SetPosition(position_ + (up ? towardMax : -towardMax));
}

// --- TComboBox --------------------------------------------------------------------------

void TComboBox::ClearItems() {
    items_.clear();
    itemIndex_ = -1;
    Changed();
}

void TComboBox::AddItem(std::string_view text) {
    items_.push_back(std::string(text));
    Changed();
}

void TComboBox::SetItemIndex(int index) {
    const int last = static_cast<int>(items_.size()) - 1;
    index = std::clamp(index, -1, std::max(last, -1));
    // Runs no handler; only UserSelect adds one.
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Changed();
}

std::string TComboBox::Text() const {
    return itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)] : std::string();
}

void TComboBox::UserSelect(int index) {
    SetItemIndex(index);
    // Runs OnChange even when the index was already selected, since SetItemIndex's early return
    // does not stop it.
    OnChange(this);
}

// --- TPageControl and TTabSheet ---------------------------------------------------------

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page == activePage_) return;
    activePage_ = page;
    Changed();
}

TTabSheet::TTabSheet(TForm& form, TPageControl& pageControl, std::string name)
    : TControl(form, &pageControl, ControlKind::TabSheet, std::move(name)),
      pageControl_(pageControl) {
    // Each sheet joins its page control as it is built, so the creation order is the page order
    // that PageIndex reports.
    pageControl_.pages_.push_back(this);
}

void TTabSheet::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
}

int TTabSheet::PageIndex() const {
    const auto& pages = pageControl_.Pages();
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// --- TTimer -----------------------------------------------------------------------------

TTimer::TTimer(TimerDriver& driver, std::string name, std::uint32_t interval, bool enabled)
    : driver_(driver), name_(std::move(name)), interval_(interval), enabled_(enabled) {}

// Stops through the driver so that it no longer ticks this timer.
TTimer::~TTimer() { driver_.Stop(*this); }

void TTimer::Update() {
    // Stops, then starts when enabled, with a positive interval and a handler, so a running timer
    // gets a fresh phase.
    driver_.Stop(*this);
    if (Running()) driver_.Start(*this);
}

void TTimer::SetEnabled(bool enabled) {
    // Enabling an enabled timer returns here without restarting it.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(std::uint32_t interval) {
    if (interval == interval_) return;
    interval_ = interval;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    // No same-value check: each call restarts a running timer, and an empty handler stops it.
    onTimer_ = std::move(handler);
    Update();
}

void TTimer::Fire() {
    // The handler runs through TNotifyEvent, so a tick outside any other operation opens a new one
    // and runs the begin hook.
    if (enabled_ && onTimer_) onTimer_(this);
}

}  // namespace hf
