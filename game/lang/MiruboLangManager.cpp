/*
 * Keeps one process-wide State behind static calls and builds it on demand: Instance() makes the
 * manager object, LangLoader() has its loader choose a language, and the lookups go through that
 * loader. Labels and images register themselves, are shown in the current language at once, and
 * are refreshed again when ChangeLanguage() really switches. Removing, reporting and dumping use
 * the State directly, so they do not create a manager. Destroying the manager resets the State,
 * but its version number carries on.
 */
#include "game/lang/MiruboLangManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/resources/Resources.h"
#include "game/lang/IAutolangSpriteLoader.h"
#include "game/lang/IAutolangTxtLoader.h"
#include "game/lang/LangChangeController.h"
#include "game/lang/LanguageLoader.h"

namespace Mirubo::lang {

namespace {

using engine::SystemLanguage;

/// Everything the manager keeps for the process.
struct State {
    engine::Ref<MiruboLangManager> instance;
    engine::Ref<LanguageLoader> loader;
    std::unique_ptr<LangChangeController> changer;
    std::optional<std::vector<SystemLanguage>> allLangs;
    // Not owned: an element must take itself out before it dies, which the destructors at the end
    // of the file see to.
    std::vector<IAutolangTxtLoader*> txtLoaders;
    std::vector<IAutolangSpriteLoader*> spriteLoaders;
    std::set<std::string> reported;
    unsigned version = 1;
};

MiruboLangManager::ChangeEvent& changeEvent() {
    static MiruboLangManager::ChangeEvent e = [] {
        MiruboLangManager::ChangeEvent ev;
        ev.add([](const LangArgs&) {});
        return ev;
    }();
    return e;
}

State& state() {
    // The event first, so that it outlives the state, whose controller leaves it on the way out.
    changeEvent();
    static State s;
    return s;
}

template <typename T>
void removeFrom(std::vector<T*>& v, T* item) {
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

void refresh(IAutolangTxtLoader& e) { MiruboLangManager::LangLoader().ChangeTxtLoader(e); }
void refresh(IAutolangSpriteLoader& e) { MiruboLangManager::LangLoader().ChangeSpriteSpriteLoader(e); }

/// Appends an element once and shows it in the current language at once.
template <typename T>
void registerElement(std::vector<T*>& registry, T* element) {
    if (!element) return;
    // Chooses the language before the element joins. An element already registered is neither
    // added nor refreshed a second time.
    MiruboLangManager::LangLoader();
    if (std::find(registry.begin(), registry.end(), element) != registry.end()) return;
    registry.push_back(element);
    refresh(*element);
}

/// A refresh may open or close screens: walk a copy, skipping what has left meanwhile.
template <typename T>
void refreshAll(const std::vector<T*>& registry) {
    // A pointer that has left the registry is compared but not followed, since its element may be
    // destroyed by then. An element registered during the walk is missing from the copy, but
    // registerElement() has already refreshed it.
    const auto copy = registry;
    for (T* e : copy)
        if (std::find(registry.begin(), registry.end(), e) != registry.end()) refresh(*e);
}

/// Every setting record of the folder, in the store's order; a record that cannot be
/// read, or that repeats a language, is reported and left out.
std::vector<SystemLanguage> listLanguages() {
    std::vector<SystemLanguage> out;
    auto& res = engine::Context::current().resources();
    for (const std::string& path : res.folderItems(LangGrobalSetting::RESOUCES_SETTING_DIR)) {
        auto s = MiruboLangManager::LoadResouceExecute<langSetting>(path);
        if (!s) continue;
        if (std::find(out.begin(), out.end(), s->lang) != out.end()) {
            MiruboLangManager::reportOnce(path, "language record '" + path + "' repeats the language " +
                                                    engine::languageName(s->lang) + "; the first one counts",
                                          false);
            continue;
        }
        // A language's place here is its index elsewhere: records for Japanese, Japanese and
        // English give a list of two, with English at 1, not 2.
        out.push_back(s->lang);
    }
    return out;
}

}  // namespace

MiruboLangManager::ChangeEvent& MiruboLangManager::OnChangeLangage() { return changeEvent(); }

MiruboLangManager* MiruboLangManager::Instance() {
    State& s = state();
    if (!s.instance) {
        // The loader is added first, so s.loader is set by the time the manager wakes. s.instance
        // is set by awake(), not here.
        auto* o = engine::GameObject::create(engine::Context::current(), "MiruboLangManager");
        s.loader = o->addComponent<LanguageLoader>();
        o->addComponent<MiruboLangManager>();  // registers itself when it wakes
    }
    if (!s.loader && s.instance) {
        // A manager placed in a scene by hand brings no loader of its own.
        engine::GameObject* o = s.instance->gameObject();
        s.loader = o->getComponent<LanguageLoader>();
        if (!s.loader) s.loader = o->addComponent<LanguageLoader>();
    }
    return s.instance.get();
}

LanguageLoader& MiruboLangManager::LangLoader() {
    Instance();
    LanguageLoader& l = *state().loader;
    // Instance() only makes the objects; the language is chosen here, on first use and again after
    // the manager has been rebuilt.
    if (!l.initialized()) l.Initarize();
    return l;
}

LangChangeController& MiruboLangManager::Changer() {
    LangLoader();
    State& s = state();
    if (!s.changer) s.changer = std::make_unique<LangChangeController>();
    return *s.changer;
}

const std::vector<SystemLanguage>& MiruboLangManager::AllLangs() {
    // Not LangLoader(), so that listing the languages does not itself start the choice of one.
    Instance();
    State& s = state();
    // An empty list is kept too, so the folder is not read again until the manager goes. The
    // returned reference ends with that State.
    if (!s.allLangs) {
        s.allLangs = listLanguages();
        if (s.allLangs->empty())
            reportOnce("no languages", std::string("there is no readable language record in '") +
                                           LangGrobalSetting::RESOUCES_SETTING_DIR + "'; no texts can be shown");
    }
    return *s.allLangs;
}

SystemLanguage MiruboLangManager::Language() { return LangLoader().Language; }
int MiruboLangManager::LanguageIdx() { return LangLoader().LanguageIdx; }
const langSetting& MiruboLangManager::LangageSetting() { return *LangLoader().LangageSetting; }

std::optional<std::string> MiruboLangManager::GetTxt(const LangMeta& meta) { return LangLoader().GetTxt(meta); }

std::shared_ptr<engine::Sprite> MiruboLangManager::GetSprite(const std::string& spriteName) {
    return LangLoader().GetSprite(spriteName);
}

void MiruboLangManager::SetLoader(IAutolangTxtLoader* loader) { registerElement(state().txtLoaders, loader); }
// Goes to state() rather than Instance(), so an element that leaves late does not bring a new
// manager to life.
void MiruboLangManager::RemoveLoader(IAutolangTxtLoader* loader) { removeFrom(state().txtLoaders, loader); }
void MiruboLangManager::SetLoader(IAutolangSpriteLoader* loader) { registerElement(state().spriteLoaders, loader); }
void MiruboLangManager::RemoveLoader(IAutolangSpriteLoader* loader) { removeFrom(state().spriteLoaders, loader); }

void MiruboLangManager::ChangeLanguage(langChangeObject& target) {
    LanguageLoader& l = LangLoader();
    if (!l.ChangeLanguage(target)) return;
    refreshAll(state().txtLoaders);
    refreshAll(state().spriteLoaders);
    // Taken from the loader after the switch, so a fallback is reported as the language really
    // shown, not the one asked for.
    OnChangeLangage().invoke(LangArgs{l.Language, l.LanguageIdx});
}

SystemLanguage MiruboLangManager::deviceLanguage() {
    // Works without a context: with none, or with no Device service in it, a default-built Device
    // answers.
    if (engine::Context::hasCurrent())
        if (auto* d = engine::Context::current().service<engine::Device>()) return d->systemLanguage();
    return engine::Device{}.systemLanguage();
}

unsigned MiruboLangManager::contentVersion() { return state().version; }
void MiruboLangManager::contentChanged() { ++state().version; }

void MiruboLangManager::reportOnce(const std::string& key, const std::string& message, bool error) {
    // The first message under a key wins: a path already reported as failing to load is not
    // reported again for its kind.
    if (!state().reported.insert(key).second) return;
    if (error) engine::Log::error(message);
    else engine::Log::warning(message);
}

std::shared_ptr<engine::Resource> MiruboLangManager::loadResource(const std::string& path) {
    // Turns a failed load into null, so a caller such as listLanguages() can skip one record and
    // go on.
    try {
        return engine::Context::current().resources().load(path);
    } catch (const std::exception& e) {
        reportOnce(path, e.what());
        return nullptr;
    }
}

void MiruboLangManager::awake() {
    State& s = state();
    if (s.instance && s.instance.get() != this) {
        // Only one manager: a second copy leaves, touching nothing of the first.
        duplicate_ = true;
        gameObject()->destroy();
        return;
    }
    s.instance = this;
    gameObject()->dontDestroyOnLoad();
    registerLangRecordKinds(context().resources());
}

void MiruboLangManager::onDestroy() {
    if (duplicate_) return;
    State& s = state();
    if (s.instance.get() != this) return;
    // The version goes on counting across the reset: 4 becomes 5. Starting again at 1 could match
    // the number a loader saved earlier, and its old texts would pass for current.
    const unsigned version = s.version;
    s = State{};
    s.version = version + 1;
    OnChangeLangage().clear();
    OnChangeLangage().add([](const LangArgs&) {});
}

void MiruboLangManager::dumpFields(nlohmann::json& out) const {
    const State& s = state();
    std::vector<std::string> langs;
    // Looks at the stored list without calling AllLangs(), so a dump made before the first listing
    // shows an empty array and loads nothing.
    if (s.allLangs)
        for (SystemLanguage l : *s.allLangs) langs.push_back(engine::languageName(l));
    out["allLangs"] = langs;
    out["textElements"] = s.txtLoaders.size();
    out["imageElements"] = s.spriteLoaders.size();
}

IAutolangTxtLoader::~IAutolangTxtLoader() { MiruboLangManager::RemoveLoader(this); }
IAutolangSpriteLoader::~IAutolangSpriteLoader() { MiruboLangManager::RemoveLoader(this); }

}  // namespace Mirubo::lang
