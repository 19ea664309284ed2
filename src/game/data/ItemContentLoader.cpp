// Item, resource and package content files: parsing, checking and the one-line error reports.
#include "data/ItemContentLoader.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/log/PlatformLog.h"
#include "platform/storage/ContentReader.h"

namespace sg {

namespace {

using platform::AtLeast;
using platform::ContentReader;
using platform::Optional;

// Turns the JSON files of the items, resources and packages folders into assets and collects a
// line for each refused file. LoadAll runs LoadFolder once per folder, and LoadFolder hands each
// file's text and path to ParseItem, ParseResource or ParsePackage. These take the stem of the
// path as the expected kind or id and have ReadContentDocument run ReadItem, ReadResource or
// ReadPackage, which fill a content struct, check it and build the asset. A refused file does not
// stop the loop. Missing item and gold files are looked for only after their folder has been read.
std::string Stem(std::string_view fileName) {
    return std::filesystem::path(std::string(fileName)).stem().string();
}

void Sprite(const ContentReader& r, std::string_view member, std::string& out,
            const ItemContentChecks& checks) {
    r.NonEmptyText(member, out);
    // Without a sprite directory only the name itself is checked, so a single file can be parsed
    // with no content folder on disk.
    if (checks.spriteDirectory.empty()) return;
    // The extension is appended as text, so "items/bomb" becomes items/bomb.svg below the sprite
    // directory. The problem line then shows just bomb.svg, next to the full sprite name.
    const auto file = checks.spriteDirectory / (out + ".svg");
    if (!std::filesystem::is_regular_file(file))
        r.Problem(member,
                  fmt::format("no sprite \"{}\" ({} is missing)", out, file.filename().string()));
}

// No path here returns nullptr. Problems are noted on the reader, and turning them into a refusal
// is left to ReadContentDocument.
std::shared_ptr<ItemAsset> ReadItem(const ContentReader& r, const std::string& expected,
                                    const ItemContentChecks& checks) {
    // Names the same eight members that are read below; a new field has to be added in both
    // places.
    r.Known({"itemType", "itemName", "itemNameTranslationName", "itemTemplate", "mainSprite",
             "infoTranslationName", "storePrice", "isSpoiler"});
    ItemAssetContent c;
    r.Enum("itemType", c.itemType, ItemTypeFromName);
    // Compares the parsed type, so it must come after the Enum call. Bomb.json holding the type
    // GreaterHealingPotion is refused here; itemName is not compared with the file name.
    if (ToString(c.itemType) != expected)
        r.Problem("itemType", fmt::format("\"{}\" is not the item this file is named after",
                                          ToString(c.itemType)));
    r.NonEmptyText("itemName", c.itemName);
    r.NonEmptyText("itemNameTranslationName", c.itemNameTranslationName);
    r.NonEmptyText("itemTemplate", c.itemTemplate);
    // An empty std::function is false, so the template check is skipped when the caller gave none.
    // Calling it without this test would throw std::bad_function_call.
    if (checks.templateExists && !checks.templateExists(c.itemTemplate))
        r.Problem("itemTemplate", fmt::format("no object template \"{}\"", c.itemTemplate));
    Sprite(r, "mainSprite", c.mainSprite, checks);
    r.NonEmptyText("infoTranslationName", c.infoTranslationName);
    r.Integer("storePrice", c.storePrice, AtLeast(0));
    // When the member is left out, the false set in ItemAssetContent stays.
    r.Flag("isSpoiler", c.isSpoiler, Optional);
    return std::make_shared<ItemAsset>(std::move(c));
}

// Gold is the one name accepted. A further resource type must be added here, and the missing-file
// check in LoadAll, which looks for Gold.json alone, must follow.
std::optional<ResourceType> ResourceTypeFromName(std::string_view name) {
    if (name == ToString(ResourceType::Gold)) return ResourceType::Gold;
    return std::nullopt;
}

std::shared_ptr<ResourceAsset> ReadResource(const ContentReader& r, const std::string& expected,
                                            const ItemContentChecks& checks) {
    r.Known({"resourceType", "resourceName", "mainSprite", "info", "defaultAmount"});
    ResourceAssetContent c;
    r.Enum("resourceType", c.resourceType, ResourceTypeFromName);
    if (ToString(c.resourceType) != expected)
        r.Problem("resourceType", fmt::format("\"{}\" is not the resource this file is named after",
                                              ToString(c.resourceType)));
    r.NonEmptyText("resourceName", c.resourceName);
    Sprite(r, "mainSprite", c.mainSprite, checks);
    r.NonEmptyText("info", c.info);
    r.Number("defaultAmount", c.defaultAmount, AtLeast(0));
    return std::make_shared<ResourceAsset>(std::move(c));
}

std::shared_ptr<ResourcePackageAsset> ReadPackage(const ContentReader& r,
                                                  const std::string& expected,
                                                  const ItemContentChecks& checks) {
    r.Known({"productID", "resourceNameTranslationName", "infoTranslationName", "packageType",
             "mainSprite", "price", "amount"});
    ResourcePackageAsset::Content c;
    r.NonEmptyText("productID", c.productID);
    // Packages have no enumeration to check against, so the id is compared with the file stem as
    // plain text, including upper and lower case.
    if (c.productID != expected)
        r.Problem("productID",
                  fmt::format("\"{}\" is not the package this file is named after", c.productID));
    r.NonEmptyText("resourceNameTranslationName", c.resourceNameTranslationName);
    r.NonEmptyText("infoTranslationName", c.infoTranslationName);
    r.Enum("packageType", c.packageType, PackageTypeFromName);
    Sprite(r, "mainSprite", c.mainSprite, checks);
    r.Number("price", c.price, AtLeast(0));
    // Zero passes the range check above for every package, but this id accepts nothing else: a
    // price of 1 is in range and still refused.
    if (c.productID == ResourcePackageAsset::REWARDED_GOLD_PRODUCT_ID && c.price != 0)
        r.Problem("price", "the rewarded package is paid by watching a video: must be 0");
    r.Integer("amount", c.amount, AtLeast(0));
    return std::make_shared<ResourcePackageAsset>(std::move(c));
}

/// Parses every JSON file of `dir` with `parse`, reporting each refusal.
template <class Parse, class Report>
auto LoadFolder(const std::filesystem::path& dir, bool required, Parse parse, Report& report) {
    // The parse call inside decltype is never executed; it only yields the return type, which lets
    // one template serve all three asset kinds.
    std::vector<decltype(parse(std::string_view{}, std::string_view{}, nullptr))> out;
    if (!std::filesystem::is_directory(dir)) {
        // An optional folder that is absent gives an empty list without an error line.
        if (required) report(fmt::format("{}: (folder): missing", dir.string()));
        return out;
    }
    for (const auto& file : platform::ContentJsonFiles(dir)) {
        const std::string fileName = file.string();
        platform::ContentProblems problems(fileName);
        const auto text = platform::ReadContentFile(file, platform::FileKind::Content, problems);
        if (!text) {
            // front() needs at least one line, so this relies on ReadContentFile having noted a
            // problem whenever it returns no text.
            report(problems.Lines().front());
            continue;
        }
        // Declared inside the loop so that each file starts with an empty message and cannot
        // report the previous file's problem.
        std::string error;
        if (auto asset = parse(*text, fileName, &error))
            out.push_back(std::move(asset));
        else
            report(error);
    }
    return out;
}

}  // namespace

std::shared_ptr<ItemAsset> ItemContentLoader::ParseItem(std::string_view text,
                                                        std::string_view fileName,
                                                        const ItemContentChecks& checks,
                                                        std::string* error) {
    const std::string name = Stem(fileName);
    // The lambda holds name and checks by reference. Both outlive it, since the asset it builds is
    // the result of this very call.
    return platform::ReadContentDocument(
        text, std::string(fileName), error,
        [&](const ContentReader& r) { return ReadItem(r, name, checks); });
}

std::shared_ptr<ResourceAsset> ItemContentLoader::ParseResource(std::string_view text,
                                                                std::string_view fileName,
                                                                const ItemContentChecks& checks,
                                                                std::string* error) {
    const std::string name = Stem(fileName);
    return platform::ReadContentDocument(
        text, std::string(fileName), error,
        [&](const ContentReader& r) { return ReadResource(r, name, checks); });
}

std::shared_ptr<ResourcePackageAsset> ItemContentLoader::ParsePackage(
    std::string_view text, std::string_view fileName, const ItemContentChecks& checks,
    std::string* error) {
    const std::string name = Stem(fileName);
    return platform::ReadContentDocument(
        text, std::string(fileName), error,
        [&](const ContentReader& r) { return ReadPackage(r, name, checks); });
}

ItemContentLoadResult ItemContentLoader::LoadAll(
    const std::filesystem::path& contentDirectory,
    std::function<bool(std::string_view)> templateExists) {
    ItemContentLoadResult result;
    auto report = [&result](std::string line) {
        // Logged before the move below, which leaves line without a dependable value.
        platform::PlatformLog::Error(line);
        result.errors.push_back(std::move(line));
    };
    const ItemContentChecks checks{contentDirectory / "sprites", std::move(templateExists)};

    const auto itemsDir = contentDirectory / "items";
    result.items = LoadFolder(
        itemsDir, true,
        [&](std::string_view text, std::string_view fileName, std::string* error) {
            return ParseItem(text, fileName, checks, error);
        },
        report);
    // Puts the items in enumeration order, whatever order the files were read in.
    std::sort(result.items.begin(), result.items.end(),
              [](const auto& a, const auto& b) { return a->ItemTypeValue() < b->ItemTypeValue(); });
    // The cast relies on the ItemType values running from 0 to ITEM_TYPE_COUNT - 1 without gaps.
    for (std::int32_t i = 0; i < ITEM_TYPE_COUNT; ++i) {
        const auto type = static_cast<ItemType>(i);
        const bool loaded =
            std::any_of(result.items.begin(), result.items.end(),
                        [type](const auto& item) { return item->ItemTypeValue() == type; });
        // Avoids a second line for the same cause. A missing folder was already reported by
        // LoadFolder, and a Bomb.json that exists but was refused has its own line, so only a file
        // that is really absent is reported here.
        if (!loaded && std::filesystem::is_directory(itemsDir) &&
            !std::filesystem::exists(itemsDir / (std::string(ToString(type)) + ".json")))
            report(fmt::format("{}: (file): missing: every item needs one",
                               (itemsDir / (std::string(ToString(type)) + ".json")).string()));
    }

    const auto resourcesDir = contentDirectory / "resources";
    result.resources = LoadFolder(
        resourcesDir, true,
        [&](std::string_view text, std::string_view fileName, std::string* error) {
            return ParseResource(text, fileName, checks, error);
        },
        report);
    // An empty list is enough to show that gold did not load, because no other resource type can
    // be parsed. The two file system tests again keep out cases that LoadFolder has reported.
    if (std::filesystem::is_directory(resourcesDir) && result.resources.empty() &&
        !std::filesystem::exists(resourcesDir / "Gold.json"))
        report(fmt::format("{}: (file): missing: gold needs one",
                           (resourcesDir / "Gold.json").string()));

    // Passes false for required, so content without a packages folder is accepted and simply
    // offers no packages.
    result.packages = LoadFolder(
        resourcesDir / "packages", false,
        [&](std::string_view text, std::string_view fileName, std::string* error) {
            return ParsePackage(text, fileName, checks, error);
        },
        report);
    return result;
}

}  // namespace sg
