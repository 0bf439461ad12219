#pragma once
// The string table: texts by name from "strings.xml", handed out as UTF-16 for the fonts. Looked up from
// the main thread and the loading thread.

#include <map>
#include <set>
#include <shared_mutex>
#include <string>

#include "Util/Singleton.h"

namespace Corvane {

class LocaleManager : public Singleton<LocaleManager> {
public:
    LocaleManager() = default;
    ~LocaleManager() override = default;

    // Adds the entries of the file; a later entry of the same name replaces the earlier one. A missing,
    // empty or broken file is logged as an error, leaves the table as it was and gives false.
    bool Load(const std::string& fileName);

    // The translation as UTF-16 without a closing 0; empty for an empty name and (after the fatal check)
    // for an unknown one.
    std::u16string getStringByNameAsUtf16(const std::string& name) const;

    // For texts looked up every frame while drawing: the translation into out (reusing its storage). An
    // unknown or broken name is reported as above only the first time it is asked for; after that an
    // unknown name quietly gives empty text.
    void GetStringForDrawing(const std::string& name, std::u16string& out) const;

private:
    // Converted once at load; lookups happen while drawing.
    struct Entry {
        std::u16string utf16;
        bool validUtf8 = true;
    };

    std::map<std::string, Entry> mStrings;
    // Names already reported by GetStringForDrawing.
    mutable std::set<std::string> mReportedNames;
    mutable std::shared_mutex mMutex;
};

CORVANE_DECLARE_ACCESSOR(LocaleManager)

} // namespace Corvane
