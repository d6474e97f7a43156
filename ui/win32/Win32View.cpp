/*
 * Makes and owns the Win32 windows that show the toolkit model's forms and controls, and turns
 * window messages back into model calls. Attach creates a form's window under the application
 * window and one child per control, mapped both ways through controls_ and byWindow_. It then
 * installs text measuring and the view as observer, and syncs every control and then the form.
 * Messages for all of the view's classes go through the static WindowProc into Handle, which
 * routes them to the On* methods. Model calls run inside Guarded, so exceptions become host
 * reports. Run pumps messages until quit, and DetachAll undoes every attachment.
 */
#include "ui/win32/Win32View.h"

#include <commctrl.h>

#include <exception>

#include "ui/Form.h"
#include "ui/win32/FormFrame.h"
#include "ui/win32/ScreenPlacement.h"
#include "ui/win32/Tooltips.h"
#include "ui/win32/WindowInstance.h"
#include "ui/win32/WindowText.h"

namespace hf {

namespace {

// These classes are registered with the view's WindowProc. WM_COMMAND from the children of sheets
// and radio groups therefore reaches Handle too, as it does for forms.
constexpr const wchar_t* SheetClass = L"TTabSheet";
constexpr const wchar_t* RadioGroupClass = L"TRadioGroup";
// "MS Sans Serif" at 8 points, the design font of every window.
constexpr int DesignFontPoints = 8;

// The screen's vertical logical DPI, for example 96 at 100% and 144 at 150%.
DpiScale SystemScale() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return DpiScale(dpi);
}

// The system colours follow the current settings, and the named ones are fixed RGB values;
// anything else gets the button face.
COLORREF ColorOf(TColor color) {
    switch (color) {
        case TColor::BtnFace: return GetSysColor(COLOR_BTNFACE);
        case TColor::White: return RGB(255, 255, 255);
        case TColor::Navy: return RGB(0, 0, 128);
        case TColor::WindowText: return GetSysColor(COLOR_WINDOWTEXT);
        case TColor::Gray: return RGB(128, 128, 128);
        case TColor::Lime: return RGB(0, 255, 0);
        case TColor::Aqua: return RGB(0, 255, 255);
        case TColor::Red: return RGB(255, 0, 0);
    }
    return GetSysColor(COLOR_BTNFACE);
}

}  // namespace

Win32View::Win32View(HINSTANCE instance, HostServices& host, const std::string& applicationTitle)
    : instance_(instance), host_(host), scale_(SystemScale()) {
    // A negative height asks for that character height in pixels. MulDiv rounds, so at 96 dpi
    // 8*96/72 = 10.67 gives -11.
    font_ = CreateFontW(-MulDiv(DesignFontPoints, scale_.Dpi(), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                        FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    // FontFor falls back to this font for texts that the first font's ANSI character set cannot
    // show.
    unicodeFont_ = CreateFontW(-MulDiv(DesignFontPoints, scale_.Dpi(), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                               FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, L"Microsoft Sans Serif");
    // The painter holds font_, so the destructor resets it before deleting the font.
    speedButtons_ = std::make_unique<SpeedButtonPainter>(instance_, font_, scale_);
    RegisterClasses();
    application_ = std::make_unique<ApplicationWindow>(instance_, applicationTitle,
                                                       static_cast<ApplicationForms&>(*this));
}

Win32View::~Win32View() {
    // Form windows go first, while the maps and the application window they hang below still
    // exist.
    DetachAll();
    application_.reset();
    for (const auto& [color, brush] : brushes_) DeleteObject(brush);
    speedButtons_.reset();
    if (font_ != nullptr) DeleteObject(font_);
    if (unicodeFont_ != nullptr) DeleteObject(unicodeFont_);
}

void Win32View::RegisterClasses() {
    for (const wchar_t* name : {L"TFormMain", L"TfrmToolbar", SheetClass, RadioGroupClass}) {
        RegisterWindowClass(instance_, name, WindowProc);
    }
}

// Measures in the font the text will actually be shown in, in device pixels, and then converts the
// width to design pixels.
int Win32View::MeasureText(std::string_view text) const {
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, FontFor(text));
    SIZE size{};
    const std::wstring wide = WideText(text);
    GetTextExtentPoint32W(dc, wide.data(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The model keeps design pixels: the design length that shows the whole text.
    return scale_.ToDesign(size.cx);
}

HFONT Win32View::FontFor(std::string_view text) const {
    // The Unicode font is used only when it exists and EncodeExactly reports that host_.Text()
    // cannot hold the text exactly.
    return unicodeFont_ != nullptr && !EncodeExactly(host_.Text(), text) ? unicodeFont_ : font_;
}

void Win32View::UseFontFor(HWND window, std::string_view text) {
    const HFONT font = FontFor(text);
    // WM_SETFONT is sent only on a change, because it redraws the control on every sync otherwise.
    if (reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)) != font) {
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

// The label's own wrapping, as its window draws it: at its width on the screen, in its font.
int Win32View::LinesOfText(const TControl& control, std::string_view text) const {
    // An empty text has no lines, and no device context is needed.
    if (text.empty()) return 0;
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, FontFor(text));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT box{0, 0, scale_.Span(control.Left(), control.Width()), 0};
    const std::wstring wide = WideText(text);
    // DT_CALCRECT only measures: the width stays at the label's screen width and bottom grows to
    // the wrapped height.
    DrawTextW(dc, wide.data(), static_cast<int>(wide.size()), &box, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // Rounds up to whole lines. For example, tmHeight 13 and a box 40 high give (40+12)/13 = 4.
    return metrics.tmHeight > 0 ? (box.bottom - box.top + metrics.tmHeight - 1) / metrics.tmHeight : 0;
}

void Win32View::Name(HWND window, const std::string& name) {
    // The name lives in the global atom table, and the window keeps only the atom in a property.
    // If the property cannot be set, the atom is released at once so it does not leak.
    const ATOM atom = GlobalAddAtomA(name.c_str());
    if (atom == 0) return;
    if (!SetPropA(window, ControlNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)))) {
        GlobalDeleteAtom(atom);
    }
}

namespace {

// Takes the name off the window and off every window below it.
void Unname(HWND window) {
    // Every descendant is visited too, since DestroyWindow takes the children down with the
    // window.
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropA(window, ControlNameProperty)));
    if (atom != 0) GlobalDeleteAtom(atom);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        Unname(child);
    }
}

}  // namespace

void Win32View::DestroyNamed(HWND window) {
    // A window must not take its properties with it, and the global atoms of the names
    // would outlive the program: both go first.
    Unname(window);
    DestroyWindow(window);
}

HWND Win32View::NewChild(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                         const std::string& name) {
    // The view's own classes (sheets, radio groups) find the view from their creation data;
    // the system's controls ignore it.
    HWND window = CreateWindowExW(exStyle, className, L"", style, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(nextId_++), instance_, this);
    // No redraw is needed for a window that is still zero-sized. SetText may later switch to the
    // Unicode font through UseFontFor.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    Name(window, name);
    return window;
}

void Win32View::Attach(TForm& form) {
    auto entry = std::make_unique<FormWindow>();
    entry->form = &form;
    // Every form hangs below the application window: it has no taskbar button of its own
    // and goes out of sight when the application is minimised.
    entry->window = CreateWindowExW(FormExStyle(form), WideText(WindowClassOf(form)).c_str(),
                                    WideText(form.Caption()).c_str(), FormStyle(form), form.Left(),
                                    form.Top(), 100, 100, application_->Window(), nullptr, instance_,
                                    this);
    Name(entry->window, form.Name());
    entry->tooltip = CreateTooltip(instance_, entry->window);
    FormWindow& formWindow = *entry;
    forms_.push_back(std::move(entry));

    // A child finds its parent's window through controls_, so a parent must come before its
    // children in Controls(). Otherwise the child is made directly under the form window.
    for (TControl* control : form.Controls()) CreateControl(formWindow, *control);

    // These lambdas capture the view, and DetachAll clears them before the view goes away.
    form.SetTextMeasure([this](const TControl&, std::string_view text) { return MeasureText(text); });
    form.SetTextLineCount([this](const TControl& control, std::string_view text) { return LinesOfText(control, text); });
    form.SetObserver(this);
    // Labels size themselves only after measuring is installed, and before Sync so that their
    // windows take the adjusted sizes.
    for (TControl* control : form.Controls()) {
        if (control->Kind() == ControlKind::Label) static_cast<TLabel*>(control)->AdjustSize();
    }
    for (TControl* control : form.Controls()) {
        const auto found = controls_.find(control);
        if (found != controls_.end()) Sync(found->second);
    }
    // The form comes last, so that LayoutSheets finds tab controls that already hold their items.
    SyncForm(formWindow);
}

HWND Win32View::ParentWindow(const FormWindow& form, const TControl& control) const {
    const HWND parent = WindowOf(control.Parent());
    // Used both for a control without a parent and for one whose parent has no window.
    return parent != nullptr ? parent : form.window;
}

HWND Win32View::WindowOf(const TControl* control) const {
    const auto found = controls_.find(control);
    return found != controls_.end() ? found->second.window : nullptr;
}

// Each kind gets its window and an entry in controls_ and byWindow_. A FileListBox returns before
// that, so WindowOf gives null for it.
void Win32View::CreateControl(FormWindow& form, TControl& control) {
    const HWND parent = ParentWindow(form, control);
    HWND window = nullptr;
    HWND frame = nullptr;
    switch (control.Kind()) {
        case ControlKind::Label: {
            const auto& label = static_cast<const TLabel&>(control);
            window = NewChild(L"STATIC",
                              ChildStyle | SS_NOPREFIX |
                                  (label.Alignment() == TAlignment::Center ? SS_CENTER
                                   : label.WordWrap()                      ? SS_LEFT
                                                                           : SS_LEFTNOWORDWRAP),
                              0, parent, control.Name());
            break;
        }
        case ControlKind::Button:
            window = NewChild(L"BUTTON", ChildStyle | WS_TABSTOP | BS_PUSHBUTTON, 0, parent,
                              control.Name());
            break;
        case ControlKind::SpeedButton: {
            // A button that stays down is a push-like check box, whose check state tells its
            // state to anyone who asks; the others are drawn here, with a caption font that
            // fits, or an image.
            const bool toggles = static_cast<const TSpeedButton&>(control).GroupIndex() != 0;
            window = NewChild(L"BUTTON", ChildStyle | (toggles ? BS_CHECKBOX | BS_PUSHLIKE : BS_OWNERDRAW), 0,
                              parent, control.Name());
            break;
        }
        case ControlKind::CheckBox:
            window = NewChild(L"BUTTON", ChildStyle | WS_TABSTOP | BS_CHECKBOX | BS_MULTILINE, 0,
                              parent, control.Name());
            break;
        case ControlKind::RadioGroup:
            // The items are children of the group: they paint, hit-test and hide with it, and
            // the group erases its own background, so nothing of another page stays inside.
            window = NewChild(RadioGroupClass, ChildStyle, WS_EX_CONTROLPARENT, parent,
                              control.Name());
            // The group box is a child of the group window and is sent to the bottom of the
            // z-order, so the radio items draw above it.
            frame = NewChild(L"BUTTON", ChildStyle | WS_VISIBLE | BS_GROUPBOX, 0, window,
                             control.Name() + ".Frame");
            SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            break;
        case ControlKind::Edit:
            window = NewChild(L"EDIT", ChildStyle | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                              parent, control.Name());
            break;
        case ControlKind::UpDown:
            window = NewChild(UPDOWN_CLASSW, ChildStyle | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0,
                              parent, control.Name());
            // The model steps the position; the control only reports the arrows and keys.
            SendMessageW(window, UDM_SETRANGE32, 0, 100);
            // The UDN_DELTAPOS answer in OnNotify cancels every change, so the control never moves
            // from this position.
            SendMessageW(window, UDM_SETPOS32, 0, 50);
            break;
        case ControlKind::ComboBox:
            window = NewChild(L"COMBOBOX", ChildStyle | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                              0, parent, control.Name());
            break;
        case ControlKind::PageControl: {
            const auto& pages = static_cast<const TPageControl&>(control);
            window = NewChild(WC_TABCONTROLW,
                              ChildStyle | WS_CLIPCHILDREN | WS_TABSTOP |
                                  (pages.MultiLine() ? TCS_MULTILINE : 0),
                              0, parent, control.Name());
            break;
        }
        case ControlKind::TabSheet: {
            const auto& sheet = static_cast<const TTabSheet&>(control);
            window = NewChild(SheetClass, ChildStyle | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                              parent, control.Name());
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            std::wstring caption = WideText(sheet.Caption());
            item.pszText = caption.data();
            // The tab is inserted at the sheet's PageIndex in the parent window, which has to be
            // the page control's tab control.
            SendMessageW(parent, TCM_INSERTITEMW, static_cast<WPARAM>(sheet.PageIndex()),
                         reinterpret_cast<LPARAM>(&item));
            break;
        }
        case ControlKind::FileListBox:
            return;  // never visible: no window
    }
    // operator[] makes the entry on the first call and reuses it if the same control is created
    // again.
    ControlWindow& entry = controls_[&control];
    entry.control = &control;
    entry.window = window;
    entry.frame = frame;
    entry.form = &form;
    // ViewData keeps the window handle as a number on the model side.
    control.ViewData = reinterpret_cast<std::uintptr_t>(window);
    byWindow_[window] = &control;
}

Win32View::FormWindow* Win32View::FindForm(HWND window) {
    for (auto& entry : forms_) {
        if (entry->window == window) return entry.get();
    }
    return nullptr;
}

Win32View::FormWindow* Win32View::MainForm() {
    for (auto& entry : forms_) {
        if (IsMainForm(*entry->form)) return entry.get();
    }
    return nullptr;
}

// Only exceptions derived from std::exception are caught and reported; any other kind still
// propagates.
void Win32View::Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        host_.ReportError(error.what());
    }
}

// One brush per colour, made on first use and kept until the destructor. A brush returned from
// WM_CTLCOLORSTATIC must stay valid after the message.
HBRUSH Win32View::Brush(TColor color) {
    auto found = brushes_.find(color);
    if (found == brushes_.end()) {
        found = brushes_.emplace(color, CreateSolidBrush(ColorOf(color))).first;
    }
    return found->second;
}

// --- messages -----------------------------------------------------------------------------

LRESULT CALLBACK Win32View::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = InstanceOf<Win32View>(window, message, lParam);
    // self is null before the view is known to the window, so those messages get default
    // processing.
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(window, message, wParam, lParam);
}

LRESULT Win32View::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // form is null for sheets and radio groups, so the cases that handle only forms fall through
    // to default processing for them.
    FormWindow* form = FindForm(window);
    switch (message) {
        case WM_COMMAND:
            // An lParam of 0 marks a menu or accelerator command, which has no control to look up.
            if (lParam != 0) OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY:
            return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_DRAWITEM:
            if (OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
            break;
        case WM_CTLCOLORSTATIC:
            if (const auto brush = OnLabelColor(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
                // The static control paints its background with the returned brush, and with the
                // colours set on its DC.
                return *brush;
            }
            break;
        case WM_SETCURSOR:
            if (OnSetCursor(window, reinterpret_cast<HWND>(wParam), LOWORD(lParam))) return TRUE;
            break;
        case WM_GETMINMAXINFO:
            if (form != nullptr) {
                // The toolbar window is narrower than the system's smallest captioned window.
                reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {1, 1};
                return 0;
            }
            break;
        case WM_MOVE:
            if (form != nullptr) OnMove(*form);
            return 0;
        case WM_ACTIVATE:
            if (form != nullptr) {
                OnActivate(*form, LOWORD(wParam), HIWORD(wParam) != 0);
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            // The system uses the low four bits of these commands, so they are masked off before
            // comparing.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && form != nullptr && OnMinimize(*form)) return 0;
            break;
        case WM_CLOSE:
            if (form != nullptr) OnClose(*form);
            // Default processing would destroy the window; OnClose leaves that choice to the
            // model.
            return 0;
        case WM_DESTROY:
            // Only the main form's destruction ends the message loop in Run.
            if (form != nullptr && IsMainForm(*form->form)) PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32View::OnCommand(HWND source, WORD code) {
    // SetText raises syncing_ around SetWindowTextW. An edit then sends EN_CHANGE, which would
    // otherwise write the model's own text back into it.
    if (syncing_ != 0) return;
    const auto radio = radioItems_.find(source);
    // Radio items are not in byWindow_, so they are looked up in radioItems_ first.
    if (radio != radioItems_.end()) {
        if (code == BN_CLICKED) {
            auto [group, index] = radio->second;
            Guarded([group = group, index = index] { group->SetItemIndex(index); });
        }
        return;
    }
    const auto found = byWindow_.find(source);
    if (found == byWindow_.end()) return;
    TControl* control = found->second;
    switch (control->Kind()) {
        case ControlKind::Button:
            if (code == BN_CLICKED) Guarded([control] { static_cast<TButton*>(control)->Click(); });
            break;
        case ControlKind::SpeedButton:
            if (code == BN_CLICKED) Guarded([control] { static_cast<TSpeedButton*>(control)->Click(); });
            break;
        case ControlKind::CheckBox:
            if (code == BN_CLICKED) Guarded([control] { static_cast<TCheckBox*>(control)->Click(); });
            break;
        case ControlKind::Label:
            if (code == STN_CLICKED) Guarded([control] { static_cast<TLabel*>(control)->Click(); });
            break;
        case ControlKind::Edit:
            if (code == EN_CHANGE) {
                const std::string text = WindowText(source);
                Guarded([control, text] { static_cast<TEdit*>(control)->SetText(text); });
            }
            break;
        case ControlKind::ComboBox:
            if (code == CBN_SELCHANGE) {
                // CB_GETCURSEL gives -1 when nothing is selected, and UserSelect receives that as
                // it is.
                const int index = static_cast<int>(SendMessageW(source, CB_GETCURSEL, 0, 0));
                Guarded([control, index] { static_cast<TComboBox*>(control)->UserSelect(index); });
            }
            break;
        default:
            break;
    }
}

LRESULT Win32View::OnNotify(const NMHDR& header) {
    const auto found = byWindow_.find(header.hwndFrom);
    if (found == byWindow_.end()) return 0;
    TControl* control = found->second;
    if (control->Kind() == ControlKind::PageControl && header.code == TCN_SELCHANGE) {
        auto* pages = static_cast<TPageControl*>(control);
        const auto index = SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0);
        // Ignores an index out of range, including -1 for no selection.
        if (index >= 0 && static_cast<std::size_t>(index) < pages->Pages().size()) {
            Guarded([pages, index] { pages->SetActivePage(pages->Pages()[index]); });
        }
        return 0;
    }
    if (control->Kind() == ControlKind::UpDown && header.code == UDN_DELTAPOS) {
        const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
        // A positive iDelta counts as up. Returning TRUE stops the control from changing its
        // position, so the model's ClickArrow alone steps the value.
        const bool up = change.iDelta > 0;
        Guarded([control, up] { static_cast<TUpDown*>(control)->ClickArrow(up); });
        return TRUE;  // the model keeps the position
    }
    return 0;
}

bool Win32View::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_BUTTON) return false;
    const auto found = byWindow_.find(item.hwndItem);
    // Only speed buttons are owner-drawn, and any other item gets default drawing.
    if (found == byWindow_.end() || found->second->Kind() != ControlKind::SpeedButton) return false;
    speedButtons_->Draw(item, static_cast<const TSpeedButton&>(*found->second));
    return true;
}

std::optional<LRESULT> Win32View::OnLabelColor(HWND label, HDC dc) {
    const auto found = byWindow_.find(label);
    if (found == byWindow_.end() || found->second->Kind() != ControlKind::Label) return std::nullopt;
    const auto& model = static_cast<const TLabel&>(*found->second);
    SetBkColor(dc, ColorOf(model.Color()));
    SetTextColor(dc, ColorOf(model.FontColor()));
    return reinterpret_cast<LRESULT>(Brush(model.Color()));
}

bool Win32View::OnSetCursor(HWND window, HWND under, WORD hitTest) {
    // A sheet's cursor shows over the sheet itself and over its labels (windowless in the
    // toolkit the program was designed with); other controls keep their own, the text
    // cursor of an edit among them.
    const auto found = byWindow_.find(window);
    const auto below = byWindow_.find(under);
    // The sheet's cursor counts when the mouse is over the window itself or over a label inside
    // it.
    const bool own = under == window || (below != byWindow_.end() && below->second->Kind() == ControlKind::Label);
    if (found == byWindow_.end() || found->second->Cursor() == TCursor::Default || !own || hitTest != HTCLIENT) {
        return false;
    }
    // Any cursor other than Default and Cross shows the hand.
    SetCursor(LoadCursor(nullptr, found->second->Cursor() == TCursor::Cross ? IDC_CROSS : IDC_HAND));
    return true;
}

void Win32View::OnMove(FormWindow& form) {
    // Only the user's moves reach the model, which is saved: where the view put the window
    // to show it whole stays the view's. The model keeps the normal position: a minimised
    // window's stand-in place off the screen is never saved.
    if (placing_ != 0) return;
    const RECT place = NormalRect(form.window);
    // For example, after SyncForm shows the form at (10,20), a WM_MOVE to (10,20) is the view's
    // own move and is dropped.
    if (form.shownAt && form.shownAt->x == place.left && form.shownAt->y == place.top) return;
    form.form->MovedTo(place.left, place.top);
    form.placedFrom = POINT{place.left, place.top};
    // Later syncs see that the model's place matches placedFrom and keep the window where the user
    // left it.
    form.shownAt = form.placedFrom;
}

void Win32View::OnActivate(FormWindow& form, WORD state, bool minimized) {
    if (state == WA_INACTIVE) {
        const HWND focus = GetFocus();
        // The focus is remembered only if it is inside this form, for RestoreFocus on the next
        // activation.
        if (focus != nullptr && IsChild(form.window, focus)) form.lastFocus = focus;
    } else if (!minimized) {
        lastActive_ = form.window;
        RestoreFocus(form);
    }
}

bool Win32View::OnMinimize(FormWindow& form) {
    // The minimise box minimises the application, which hides every form.
    if (!IsMainForm(*form.form)) return false;
    // The application window handles minimising; the form's own minimise is cancelled by Handle
    // returning 0.
    application_->Minimize();
    return true;
}

void Win32View::OnClose(FormWindow& form) {
    TForm* model = form.form;
    Guarded([model] { model->Close(); });
    // The model may refuse to close, and the window is destroyed only when Closed() reports true.
    // For the main form, WM_DESTROY then posts the quit.
    if (model->Closed()) DestroyNamed(form.window);
}

HWND Win32View::FormInFront() {
    HWND target = nullptr;
    for (const auto& entry : forms_) {
        if (!entry->shown) continue;
        // Gives the last active form if it is shown, and otherwise the first shown form in forms_
        // order; null when none is shown.
        if (target == nullptr || entry->window == lastActive_) target = entry->window;
    }
    return target;
}

void Win32View::ShowForms(bool shown) {
    for (const auto& entry : forms_) {
        if (!shown) {
            ShowWindow(entry->window, SW_HIDE);
        } else if (entry->shown) {
            // Hidden forms stay hidden when the application shows again, and SW_SHOWNA restores
            // the others without activating them.
            ShowWindow(entry->window, SW_SHOWNA);
        }
    }
}

void Win32View::CloseProgram() {
    // Posting goes through the same WM_CLOSE path as the close box, so the model can still refuse.
    if (FormWindow* main = MainForm()) PostMessageW(main->window, WM_CLOSE, 0, 0);
}

int Win32View::Run() {
    application_->Show();
    MSG message;
    // GetMessageW gives 0 on WM_QUIT and -1 on error, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The view's own keys are consumed before translation, so no WM_CHAR follows them.
        if (PreTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // After WM_QUIT, wParam holds the code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

void Win32View::DetachAll() {
    for (auto& entry : forms_) {
        // The model is cut loose first, so destroying the windows causes no callbacks into a view
        // that is going away.
        entry->form->SetObserver(nullptr);
        entry->form->SetTextMeasure({});
        entry->form->SetTextLineCount({});
        // A form window may already be gone, for example after OnClose destroyed it.
        if (IsWindow(entry->window)) {
            SetWindowLongPtrW(entry->window, GWLP_USERDATA, 0);
            DestroyNamed(entry->window);
        }
    }
    // The maps are cleared only after all windows are destroyed, since DestroyNamed walks the live
    // windows.
    forms_.clear();
    controls_.clear();
    byWindow_.clear();
    radioItems_.clear();
}

}  // namespace hf
