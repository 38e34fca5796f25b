/*
 * Turns the font JSON files into a lookup from size to named styles. Each file is parsed into its
 * own table, then the children's styles fill gaps in the main one. The children's file is read
 * only once the main file has loaded, and its failure leaves the main table as it was. The
 * process-wide table is cached, while a build over a given bundle reads the files afresh.
 */
#include "design-components/src/VelkFontLoader/FontTableGenerator.hpp"

#include "design-components/src/VelkFontLoader/BundleError.hpp"
#include "design-components/src/VelkFontLoader/VelkFontLoaderBundle.hpp"

namespace plume {

std::optional<PlumeFontTable> FontTableGenerator::buildTable(const platform::bundle::Bundle& bundle,
                                                             const std::string& fileName, bool children) {
    auto document = array(bundle, fileName, "Assets");
    if (!document)
        return std::nullopt;
    PlumeFontTable out;
    for (const auto& element : document.value()) {
        auto category = element.find("sizeCategory");
        auto fontTable = element.find("fontTable");
        // The order matters: the end checks guard the dereferences, and the string check guards
        // get_ref below.
        if (category == element.end() || !category->is_string() || fontTable == element.end() ||
            !fontTable->is_array())
            continue;
        auto size = platform::fromRawValue<PlumeContentSize>(category->get_ref<const std::string&>());
        if (!size)
            continue;
        // One non-object in the list drops this whole entry, whereas an object that fails the
        // style parse loses only itself.
        bool allObjects = true;
        for (const auto& object : *fontTable)
            allObjects = allObjects && object.is_object();
        if (!allObjects)
            continue;
        PlumeStyleMap styles;
        // Each object is copied because the children's branch rewrites its name, for example "x"
        // to "x_tumbo", before parsing.
        for (auto object : *fontTable) {
            if (children) {
                auto name = object.find("PlumeTextStyleName");
                if (name == object.end())
                    continue;
                // The value as text, whatever its kind; a non-string then fails the style parse below.
                std::string text = name->is_string() ? name->get<std::string>() : name->dump();
                *name = text + "_tumbo";
            }
            if (auto style = PlumeTextStyle::fromJSONDictionary(object))
                styles.insert_or_assign(style->name, std::move(*style));
        }
        // A repeated size replaces the earlier styles outright instead of merging with them. A
        // size whose styles all failed is still stored, empty, so children can fill it.
        out.insert_or_assign(*size, std::move(styles));
    }
    return out;
}

// Sizes found only in children are ignored. If main has L:{a} and children have L:{a,b} and
// XL:{c}, the result is L:{a,b} with main's own a.
void FontTableGenerator::mergeChildren(PlumeFontTable& main, const PlumeFontTable& children) {
    for (const auto& [size, styles] : children) {
        auto it = main.find(size);
        if (it == main.end())
            continue;
        for (const auto& [name, style] : styles)
            it->second.try_emplace(name, style); // the main table's style wins
    }
}

std::optional<PlumeFontTable> FontTableGenerator::build(const platform::bundle::Bundle& bundle) {
    std::optional<PlumeFontTable> children;
    bool read = false;
    return merged(buildTable(bundle, fontTableFileName, false),
                  [&]() -> const std::optional<PlumeFontTable>& {
                      // The flag, not the optional, records the attempt, so a failed read is not
                      // repeated. The lambda returns a reference to the local, which outlives the
                      // merge.
                      if (!read) {
                          children = buildTable(bundle, fontTableTumboFileName, true);
                          read = true;
                      }
                      return children;
                  });
}

// This runs inside the initialisation of the static in table(), so it must not call table() back.
const std::optional<PlumeFontTable>& FontTableGenerator::tabletumbo() {
    static const std::optional<PlumeFontTable> t =
        buildTable(*VelkFontLoaderBundle::module(), fontTableTumboFileName, true);
    return t;
}

const std::optional<PlumeFontTable>& FontTableGenerator::table() {
    static const std::optional<PlumeFontTable> t =
        merged(buildTable(*VelkFontLoaderBundle::module(), fontTableFileName, false),
               []() -> const std::optional<PlumeFontTable>& { return tabletumbo(); });
    return t;
}

} // namespace plume
