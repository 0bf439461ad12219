/*
 * Loads string tables from XML. Each element under root pairs a name, from its text child, with a
 * translation, from its translate child. The translation is stored already converted to UTF-16.
 * Lookups copy the text out under a shared lock; Load builds all entries first and merges them
 * under an exclusive lock.
 */
#include "File/LocaleManager.h"

#include <mutex>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Util/StringConvert.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(LocaleManager)

// The value of the first text or CDATA child that has one; "" when there is none.
static const char* FirstTextValue(const pugi::xml_node& element)
{
    for (pugi::xml_node child : element.children()) {
        pugi::xml_node_type type = child.type();
        if ((type == pugi::node_pcdata || type == pugi::node_cdata) && *child.value())
            return child.value();
    }
    return "";
}

bool LocaleManager::Load(const std::string& fileName)
{
    FileData data;
    FileSysManager* files = _GetFileSysManager();
    if (!files || !files->FindFileData(fileName, "rb", data)) {
        LogError("File not load: %s", fileName.c_str());
        return false;
    }

    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(data.GetData(), data.GetSize());
    // The file's bytes are released once parsed; load_buffer parses from its own copy.
    data.Free();
    if (!result) {
        LogError("Cannot parse %s: %s at byte %lld", fileName.c_str(), result.description(),
                 static_cast<long long>(result.offset));
        return false;
    }
    pugi::xml_node root = document.child("root");
    if (!root) {
        LogError("Cannot parse %s: no element \"root\"", fileName.c_str());
        return false;
    }

    // Converted outside the lock so that readers wait only for the merge.
    std::vector<std::pair<std::string, Entry>> entries;
    for (pugi::xml_node item : root.children()) {
        if (item.type() != pugi::node_element)
            continue;
        Entry entry;
        // The flag is stored with whatever text the conversion left, and that text is what lookups
        // hand out.
        entry.validUtf8 = Utf8ToUtf16(FirstTextValue(item.child("translate")), entry.utf16);
        entries.emplace_back(FirstTextValue(item.child("text")), std::move(entry));
    }
    std::unique_lock lock(mMutex);
    for (auto& [name, entry] : entries)
        mStrings[name] = std::move(entry);
    return true;
}

std::u16string LocaleManager::getStringByNameAsUtf16(const std::string& name) const
{
    if (name.empty())
        return std::u16string();
    std::shared_lock lock(mMutex);
    auto it = mStrings.find(name);
    if (it == mStrings.end()) {
        // The lock is released before logging and the check; nothing from the entry is needed on
        // this path.
        lock.unlock();
        std::string message = "Don't find getStringByNameAsUtf16: " + name;
        LogWrite("%s", message.c_str());
        CORVANE_CHECK(false, message);
        return std::u16string();
    }
    if (!it->second.validUtf8) {
        // Copied while the lock is held, since a concurrent Load may replace the entry once it is
        // released.
        std::u16string repaired = it->second.utf16;
        lock.unlock();
        CORVANE_CHECK(false, "No utf8");
        return repaired;
    }
    return it->second.utf16;
}

void LocaleManager::GetStringForDrawing(const std::string& name, std::u16string& out) const
{
    out.clear();
    if (name.empty())
        return;
    {
        std::shared_lock lock(mMutex);
        auto it = mStrings.find(name);
        if (it != mStrings.end())
            out = it->second.utf16;
        // Valid entries, and names already reported, return here under the shared lock alone. out
        // already holds the text, which is empty for an unknown name.
        if ((it != mStrings.end() && it->second.validUtf8) || mReportedNames.count(name) != 0)
            return;
    }
    {
        std::unique_lock lock(mMutex);
        // Another thread may have reported the name between the two locks; the insert decides
        // which one reports.
        if (!mReportedNames.insert(name).second)
            return;
    }
    // Its result is dropped because out was filled above.
    getStringByNameAsUtf16(name); // the report, once
}

} // namespace Corvane
