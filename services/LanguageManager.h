#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/LanguageTable.h"
#include "platform/Behaviour.h"
#include "platform/Renderer.h"

class Image;

/// Decides whether the player reads Chinese (language type 1) or English (2) and brings screens
/// into that language. One scene object for the life of the process. Labels keep their authored
/// text and are shown through getLanguageText as they are drawn (TextLocale), so a screen needs
/// no code of its own to be translated: only rows in the table.
class LanguageManager : public Behaviour {
public:
    static inline LanguageManager* instance = nullptr;
    /// The column the screens are authored in: 2 by default, 1 when `isChinese` is set.
    static inline int changeType = 2;
    /// Asks the host activity for "getLanguageType"; set by the host bridge.
    static inline std::function<int()> askHost;
    /// A language chosen at start-up (--lang) over the host's and the player's: 1, 2, or 0 for none.
    static inline int forcedType = 0;
    /// Key-value entry of the player's own choice on the settings screen (1 or 2; absent: the host's).
    static constexpr const char* kSavedKey = "languageType";

    /// The screens are authored in Chinese.
    bool isChinese = true;
    /// The face translated text is drawn in.
    FontFace font = FontFace::Latin;
    /// The language shown: the host's answer as given at creation, unless the player or --lang chose.
    int languagType = 1;
    /// English variants of sprites ("en/<name>"), and each by the name it stands in for.
    std::vector<std::string> spriteArr;
    std::map<std::string, std::string> ht;
    std::vector<std::string> printTextArrr;

    void Awake() override;
    void OnDestroy() override;

    /// 1 for Chinese, 2 otherwise.
    static int getLanguageType();
    /// `str` in the current language; unchanged when the language is the authoring one or no row
    /// covers it (such a text is recorded in Missing()).
    static std::string getLanguageText(const std::string& str);
    void changeText();
    /// Brings a subtree into the language: fonts of labels, English sprites of images and buttons.
    /// Nothing when the language is the authoring one.
    void changeTextPart(SceneObject* gopart);
    void changeEnglishImage(Image* img);

    /// Switches at once: every label reads the new language from the next frame, and the open
    /// screens' sprites follow. With `save` the choice is kept for later launches.
    void SetLanguage(int type, bool save);

    /// The table of the archive, loaded on first use.
    static const LanguageTable& Table();
    static void SetTable(LanguageTable table);
    /// Authored texts shown without a row, since start-up.
    static const std::set<std::string>& Missing();
    /// Forgets the table, the instance's choices and the missing texts (tests).
    static void Reset();

private:
    void Apply();
    void LoadSprites();
    std::string Translate(const std::string& str);

    std::unordered_map<std::string, std::string> cache_;
};

/// Translates its own subtree once, when created.
class TranslateObject : public Behaviour {
public:
    void Awake() override;
};

/// Translates its own subtree each time it is activated.
class TranslateObject_enable : public Behaviour {
public:
    void OnEnable() override;
};

/// A fixed translation of its own label or image, for the language the screen was not authored in.
class ItemTransalte : public Behaviour {
public:
    std::string transstr;
    std::string trancsprite;
    void Awake() override;
};

/// Shows its object only in Chinese (`chinaShow` 0) or only when not Chinese (1).
class Chinese_show : public Behaviour {
public:
    int chinaShow = 0;
    void Awake() override;
    void OnEnable() override;

private:
    void Check();
};

/// Shows its object (and, once in the process, its `loading` object) only in Chinese.
class guoneishow : public Behaviour {
public:
    ObjectHandle loading;
    static inline bool hasshow = false;
    void Awake() override;
};
