/*
 * Builds a message dialog from its template, sizes the window to its contents and sees it through
 * to its end. Create instantiates the template and calls SetUp, which stores the setting, switches
 * parts on or off and has layOut stack them. Show starts the opening, whose end attaches the
 * buttons; press runs the chosen action and calls Close. Close detaches the buttons and plays the
 * closing, after which finishClosing reports the result and destroys the dialog. The flags live_,
 * closing_ and ended_ make repeated calls to these steps harmless.
 */
#include "game/dialog/Dialog.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/dialog/DialogTemplate.h"
#include "game/lang/GameStrings.h"

engine::Ref<engine::GameObject> Dialog::DefaultParent;

namespace {

/// Sorting order of the canvas a dialog makes for itself: above the screens' own.
constexpr int OWN_CANVAS_ORDER = 100;

/// The height the text takes when wrapped at `width`, in layout units.
float measuredHeight(const engine::Text& t, float width) {
    if (t.text.empty()) return 0;
    if (engine::FontLibrary* fonts = t.context().service<engine::FontLibrary>()) {
        // At the screen's own scale, so the lines break where they will be drawn.
        const engine::Canvas* canvas = t.rectLayout() ? t.rectLayout()->canvas() : nullptr;
        const float scale = canvas ? canvas->scaleFactor() : 0;
        // Wrapping happens in pixels and the result is turned back into layout units. At scale 2,
        // a width of 200 wraps at 400 pixels, and a bitmap 90 pixels high gives 45 units. Without
        // a usable canvas scale, 2 is assumed.
        const float ppu = scale > 0 ? scale : 2;
        engine::TextRasterizer::Settings s;
        s.face = fonts->faceFor(t.font);
        s.pixelsPerUnit = ppu;
        s.wrapWidth = width * ppu;
        s.lineSpacing = t.lineSpacing;
        s.baseSize = t.fontSize;
        s.baseBold = t.bold;
        const engine::RichText::Style base{{t.color.r, t.color.g, t.color.b, 1}, t.bold, t.fontSize};
        const engine::TextBitmap bmp = engine::TextRasterizer::render(*fonts, engine::RichText::parse(t.text, base, t.richText), s);
        return static_cast<float>(bmp.height) / ppu;
    }
    // Without fonts (a bare test context) a line per line break.
    const auto lines = 1 + std::count(t.text.begin(), t.text.end(), '\n');
    // Two lines at font size 20 give 2 * 20 * 1.4 = 56 units; wrapping is not counted here.
    return static_cast<float>(lines) * t.fontSize * 1.4f;
}

void setHeight(engine::GameObject* o, float h) {
    engine::RectLayout& l = engine::RectLayout::of(o);
    l.sizeDelta.y = h;
}

}  // namespace

Dialog::Dialog() { OnEndDialogState.add([](ClickState) {}); }

Dialog* Dialog::Create(Setting setting, engine::GameObject* parent) {
    engine::Context& ctx = engine::Context::current();
    engine::GameObject* under = parent ? parent : DefaultParent.get();
    // A canvas of a scene being unloaded this frame would take the dialog with it.
    if (under && !parent && under->destroyPending()) under = nullptr;
    engine::Ref<engine::GameObject> ownCanvas;
    if (!under) {
        engine::Log::warning("a dialog without a parent: it opens on a canvas of its own");
        auto* c = engine::GameObject::create(ctx, "DialogCanvas")->addComponent<engine::Canvas>();
        c->sortingOrder = OWN_CANVAS_ORDER;
        under = c->gameObject();
        // Remembered so that finishClosing can remove this canvas too; the reference stays empty
        // when the dialog sits under a parent it didn't make.
        ownCanvas = under;
    }
    engine::GameObject* root = ctx.prefabs().instantiate(TEMPLATE_PATH, under);
    auto* d = root->getComponent<Dialog>();
    d->ownCanvas_ = ownCanvas;
    d->SetUp(std::move(setting));
    return d;
}

Dialog* Dialog::CreateAndShow(Setting setting, engine::GameObject* parent) {
    Dialog* d = Create(std::move(setting), parent);
    d->Show();
    return d;
}

void Dialog::SetUp(Setting setting) {
    MySetting = std::move(setting);
    if (MySetting.Image && !MySetting.Image->Sprite) {
        // Drawn without a sprite the picture would be a blank box.
        engine::Log::warning("a dialog picture without a sprite is left out");
        MySetting.Image.reset();
    }
    // With no button at all the player couldn't dismiss the dialog, so a close button without an
    // action is added.
    if (!MySetting.LeftBtn && !MySetting.RightBtn) MySetting.RightBtn = BtnSetting{GameStrings::CLOSE().load(), nullptr};

    // The parts must be switched on or off before layOut, which skips inactive ones and picks the
    // button width by how many buttons are active.
    TitleTxt->gameObject()->setActive(!MySetting.TitleTxt.empty());
    ContetnTxt->gameObject()->setActive(!MySetting.ContetsTxt.empty());
    LeftBtn->gameObject()->setActive(MySetting.LeftBtn.has_value());
    RightBtn->gameObject()->setActive(MySetting.RightBtn.has_value());
    ImageRender->gameObject()->setActive(MySetting.Image.has_value());
    TitleTxt->text = MySetting.TitleTxt;
    ContetnTxt->text = MySetting.ContetsTxt;
    if (MySetting.Image) {
        ImageRender->sprite = MySetting.Image->Sprite;
        // The enum's value is the height itself, so M gives 100 units. layOut reads it back from
        // the layout.
        setHeight(ImageRender->gameObject(), static_cast<float>(MySetting.Image->Size));
    }
    if (MySetting.LeftBtn) LeftBtnTxt->text = MySetting.LeftBtn->BtnTxt;
    if (MySetting.RightBtn) RightBtnTxt->text = MySetting.RightBtn->BtnTxt;
    layOut();
}

void Dialog::layOut() {
    using namespace DialogTemplate;
    // The distance from the window's top edge down to the next free spot; positions are negated
    // because y points up in the layout.
    float y = TOP;
    bool first = true;
    auto stack = [&](engine::GameObject* o, float height) {
        if (!o->activeSelf()) return;
        if (!first) y += GAP;
        first = false;
        setHeight(o, height);
        engine::RectLayout::of(o).setAnchoredPosition({0, -y});
        y += height;
    };
    // A long title wraps: the lines it takes push the rest down instead of rising out of the window.
    stack(TitleTxt->gameObject(), std::max(TITLE_HEIGHT, measuredHeight(*TitleTxt, CONTENT_WIDTH)));
    stack(ImageRender->gameObject(), engine::RectLayout::of(ImageRender->gameObject()).sizeDelta.y);
    stack(ContetnTxt->gameObject(), measuredHeight(*ContetnTxt, CONTENT_WIDTH));
    // The extra space separates the buttons from what is above them, so it is left out when title,
    // picture and text are all hidden.
    y += first ? 0 : BEFORE_BUTTONS;

    const bool both = LeftBtn->gameObject()->activeSelf() && RightBtn->gameObject()->activeSelf();
    const float w = both ? BUTTON_WIDTH : SINGLE_BUTTON_WIDTH;
    // Half the distance between the two buttons' centres. With a width of 100 and a gap of 10 it
    // is 55: the centres lie at -55 and 55, and the inner edges at -5 and 5.
    const float half = (BUTTON_WIDTH + BUTTON_GAP) / 2;
    for (auto [button, label, x] : {std::tuple{LeftBtn, LeftBtnTxt, both ? -half : 0.0f},
                                    std::tuple{RightBtn, RightBtnTxt, both ? half : 0.0f}}) {
        engine::RectLayout& l = engine::RectLayout::of(button->gameObject());
        l.sizeDelta = {w, BUTTON_HEIGHT};
        l.setAnchoredPosition({x, -y});
        engine::RectLayout::of(label->gameObject()).sizeDelta.x = w - 12;
    }
    y += BUTTON_HEIGHT + BOTTOM;
    setHeight(Window, y);
}

void Dialog::Show() {
    // The opening may outlast the dialog, so the callback holds a reference it can test instead of
    // a bare this.
    engine::Ref<Dialog> self(this);
    Anim->Open([self] {
        if (self) self->attachButtons();
    });
}

void Dialog::attachButtons() {
    // If Close was called during the opening, the controller still runs the opening callback
    // before it closes; closing_ keeps the buttons dead in that case.
    if (closing_ || live_) return;
    live_ = true;
    leftToken_ = LeftBtn->onClick.add([this] { press(ClickState::LeftBtn); });
    rightToken_ = RightBtn->onClick.add([this] { press(ClickState::RightBtn); });
}

void Dialog::detachButtons() {
    if (!live_) return;
    live_ = false;
    LeftBtn->onClick.remove(leftToken_);
    RightBtn->onClick.remove(rightToken_);
}

void Dialog::press(ClickState which) {
    if (!live_) return;
    const std::optional<BtnSetting>& button = which == ClickState::LeftBtn ? MySetting.LeftBtn : MySetting.RightBtn;
    // A copy: the action may close or replace this dialog.
    if (std::function<void()> action = button ? button->ClickAction : nullptr) action();
    // Set after the action but before the closing can finish in the usual animated case, so the
    // press is reported even if the action itself called Close, which makes the call below do
    // nothing.
    MyState = which;
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    Close();
}

void Dialog::Close() {
    if (closing_) return;
    closing_ = true;
    detachButtons();
    engine::Ref<Dialog> self(this);
    // For a dialog that was never shown the controller runs this callback at once, so
    // finishClosing happens inside Close.
    Anim->Close([self] {
        if (self) self->finishClosing();
    });
}

void Dialog::finishClosing() {
    if (ended_) return;
    ended_ = true;
    // Listeners are told before the destruction, because onDestroy clears them. A dialog destroyed
    // without closing therefore reports nothing.
    OnEndDialogState.invoke(MyState);
    gameObject()->destroy();
    if (ownCanvas_) ownCanvas_->destroy();
}

void Dialog::onDestroy() {
    if (ImageRender) ImageRender->sprite.reset();
    // Drops the picture and whatever the button actions captured.
    MySetting = Setting{};
    OnEndDialogState.clear();
}

void Dialog::dumpFields(nlohmann::json& out) const {
    // Indexed by the value of ClickState, so the order must match that enum.
    static constexpr const char* states[] = {"LeftBtn", "RightBtn", "None"};
    out["MyState"] = states[static_cast<int>(MyState)];
    out["buttonsLive"] = live_;
    out["closing"] = closing_;
}
