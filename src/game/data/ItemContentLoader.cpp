// Item, resource and package content files: parsing, checking and the one-line error reports.
#include "data/ItemContentLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/ContentJsonReader.h"
#include "platform/log/PlatformLog.h"

namespace sg {

namespace {

using Json = nlohmann::json;

std::string Stem(std::string_view fileName) {
    return std::filesystem::path(std::string(fileName)).stem().string();
}

void Named(const ContentJsonReader& r, std::string_view member, std::string& out) {
    r.Text(member, out);
    if (out.empty()) throw r.Refuse(member, "empty");
}

void Sprite(const ContentJsonReader& r, std::string_view member, std::string& out,
            const ItemContentChecks& checks) {
    Named(r, member, out);
    if (checks.spriteDirectory.empty()) return;
    const auto file = checks.spriteDirectory / (out + ".svg");
    if (!std::filesystem::is_regular_file(file))
        throw r.Refuse(
            member, fmt::format("no sprite \"{}\" ({} is missing)", out, file.filename().string()));
}

void NotNegative(const ContentJsonReader& r, std::string_view member, double value) {
    if (value < 0) throw r.Refuse(member, "negative");
}

ContentJsonReader Root(const Json& json) {
    if (!json.is_object())
        throw ContentRefusal{
            "(file)", fmt::format("wrong type: expected an object, found {}", json.type_name())};
    return ContentJsonReader(json, "");
}

std::shared_ptr<ItemAsset> ReadItem(const Json& json, const std::string& expected,
                                    const ItemContentChecks& checks) {
    const ContentJsonReader r = Root(json);
    ItemAssetContent c;
    r.Name("itemType", c.itemType, ItemTypeFromName);
    if (ToString(c.itemType) != expected)
        throw r.Refuse("itemType", fmt::format("\"{}\" is not the item this file is named after",
                                               ToString(c.itemType)));
    Named(r, "itemName", c.itemName);
    Named(r, "itemNameTranslationName", c.itemNameTranslationName);
    Named(r, "itemTemplate", c.itemTemplate);
    if (checks.templateExists && !checks.templateExists(c.itemTemplate))
        throw r.Refuse("itemTemplate", fmt::format("no object template \"{}\"", c.itemTemplate));
    Sprite(r, "mainSprite", c.mainSprite, checks);
    Named(r, "infoTranslationName", c.infoTranslationName);
    r.Integer("storePrice", c.storePrice);
    NotNegative(r, "storePrice", c.storePrice);
    r.Flag("isSpoiler", c.isSpoiler, false);
    return std::make_shared<ItemAsset>(std::move(c));
}

std::optional<ResourceType> ResourceTypeFromName(std::string_view name) {
    if (name == ToString(ResourceType::Gold)) return ResourceType::Gold;
    return std::nullopt;
}

std::shared_ptr<ResourceAsset> ReadResource(const Json& json, const std::string& expected,
                                            const ItemContentChecks& checks) {
    const ContentJsonReader r = Root(json);
    ResourceAssetContent c;
    r.Name("resourceType", c.resourceType, ResourceTypeFromName);
    if (ToString(c.resourceType) != expected)
        throw r.Refuse("resourceType",
                       fmt::format("\"{}\" is not the resource this file is named after",
                                   ToString(c.resourceType)));
    Named(r, "resourceName", c.resourceName);
    Sprite(r, "mainSprite", c.mainSprite, checks);
    Named(r, "info", c.info);
    r.Number("defaultAmount", c.defaultAmount);
    NotNegative(r, "defaultAmount", c.defaultAmount);
    return std::make_shared<ResourceAsset>(std::move(c));
}

std::shared_ptr<ResourcePackageAsset> ReadPackage(const Json& json, const std::string& expected,
                                                  const ItemContentChecks& checks) {
    const ContentJsonReader r = Root(json);
    ResourcePackageAsset::Content c;
    Named(r, "productID", c.productID);
    if (c.productID != expected)
        throw r.Refuse(
            "productID",
            fmt::format("\"{}\" is not the package this file is named after", c.productID));
    Named(r, "resourceNameTranslationName", c.resourceNameTranslationName);
    Named(r, "infoTranslationName", c.infoTranslationName);
    r.Name("packageType", c.packageType, PackageTypeFromName);
    Sprite(r, "mainSprite", c.mainSprite, checks);
    const Json* price = r.Find("price", true);
    if (!price->is_number())
        throw r.Refuse("price",
                       fmt::format("wrong type: expected a number, found {}", price->type_name()));
    c.price = price->get<double>();
    if (!std::isfinite(c.price)) throw r.Refuse("price", "number out of range");
    NotNegative(r, "price", c.price);
    if (c.productID == ResourcePackageAsset::REWARDED_GOLD_PRODUCT_ID && c.price != 0)
        throw r.Refuse("price", "the rewarded package is paid by watching a video: must be 0");
    r.Integer("amount", c.amount);
    NotNegative(r, "amount", c.amount);
    return std::make_shared<ResourcePackageAsset>(std::move(c));
}

/// Parses every JSON file of `dir` with `parse`, reporting each refusal.
template <class Parse, class Report>
auto LoadFolder(const std::filesystem::path& dir, bool required, Parse parse, Report& report) {
    std::vector<decltype(parse(std::string_view{}, std::string_view{}, nullptr))> out;
    if (!std::filesystem::is_directory(dir)) {
        if (required) report(fmt::format("{}: (folder): missing", dir.string()));
        return out;
    }
    for (const auto& file : ContentJsonFiles(dir)) {
        const std::string fileName = file.filename().string();
        std::string text, error;
        if (!ReadContentText(file, text, &error)) {
            report(fmt::format("{}: (file): {}", fileName, error));
            continue;
        }
        if (auto asset = parse(text, fileName, &error))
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
    return ParseContent(text, fileName, error,
                        [&](const Json& json) { return ReadItem(json, name, checks); });
}

std::shared_ptr<ResourceAsset> ItemContentLoader::ParseResource(std::string_view text,
                                                                std::string_view fileName,
                                                                const ItemContentChecks& checks,
                                                                std::string* error) {
    const std::string name = Stem(fileName);
    return ParseContent(text, fileName, error,
                        [&](const Json& json) { return ReadResource(json, name, checks); });
}

std::shared_ptr<ResourcePackageAsset> ItemContentLoader::ParsePackage(
    std::string_view text, std::string_view fileName, const ItemContentChecks& checks,
    std::string* error) {
    const std::string name = Stem(fileName);
    return ParseContent(text, fileName, error,
                        [&](const Json& json) { return ReadPackage(json, name, checks); });
}

ItemContentLoadResult ItemContentLoader::LoadAll(
    const std::filesystem::path& contentDirectory,
    std::function<bool(std::string_view)> templateExists) {
    ItemContentLoadResult result;
    auto report = [&result](std::string line) {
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
    std::sort(result.items.begin(), result.items.end(),
              [](const auto& a, const auto& b) { return a->ItemTypeValue() < b->ItemTypeValue(); });
    for (std::int32_t i = 0; i < ITEM_TYPE_COUNT; ++i) {
        const auto type = static_cast<ItemType>(i);
        const bool loaded =
            std::any_of(result.items.begin(), result.items.end(),
                        [type](const auto& item) { return item->ItemTypeValue() == type; });
        if (!loaded && std::filesystem::is_directory(itemsDir) &&
            !std::filesystem::exists(itemsDir / (std::string(ToString(type)) + ".json")))
            report(fmt::format("{}.json: (file): missing: every item needs one", ToString(type)));
    }

    const auto resourcesDir = contentDirectory / "resources";
    result.resources = LoadFolder(
        resourcesDir, true,
        [&](std::string_view text, std::string_view fileName, std::string* error) {
            return ParseResource(text, fileName, checks, error);
        },
        report);
    if (std::filesystem::is_directory(resourcesDir) && result.resources.empty() &&
        !std::filesystem::exists(resourcesDir / "Gold.json"))
        report("Gold.json: (file): missing: gold needs one");

    result.packages = LoadFolder(
        resourcesDir / "packages", false,
        [&](std::string_view text, std::string_view fileName, std::string* error) {
            return ParsePackage(text, fileName, checks, error);
        },
        report);
    return result;
}

}  // namespace sg
