#pragma once
// The style table: for each size bucket, the styles by name. Built once per process on the
// first read (from any thread) out of "FontTable.json" and the children's
// "plumeFontTable-tumbo.json" in the font module's bundle, and never re-read: a main file that
// fails leaves the table absent for good. Read without locks afterwards.
#include <optional>
#include <string>
#include <unordered_map>

#include "design-components/src/VelkFontLoader/PlumeContentSize.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextStyle.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/bundle/Bundle.hpp"

namespace plume {

using PlumeStyleMap = std::unordered_map<PlumeTextStyleName, PlumeTextStyle>;
using PlumeFontTable = std::unordered_map<PlumeContentSize, PlumeStyleMap>;

class FontTableGenerator {
public:
    FontTableGenerator() = delete;

    static const std::optional<PlumeFontTable>& table();

    // The builders behind the statics, over any bundle.
    // One file's table: absent when the file cannot be read as an array of objects.
    static std::optional<PlumeFontTable> buildTable(const platform::bundle::Bundle& bundle,
                                                    const std::string& fileName, bool children);
    // The merged table. tumbo is asked for only when the main file loads.
    template <typename TumboSource>
    static std::optional<PlumeFontTable> merged(std::optional<PlumeFontTable> main, TumboSource&& tumbo) {
        if (!main)
            return std::nullopt;
        const std::optional<PlumeFontTable>& children = tumbo();
        if (children)
            mergeChildren(*main, *children);
        return main;
    }
    static std::optional<PlumeFontTable> build(const platform::bundle::Bundle& bundle);

    static constexpr const char* fontTableFileName = "FontTable.json";
    static constexpr const char* fontTableTumboFileName = "plumeFontTable-tumbo.json";

private:
    static const std::optional<PlumeFontTable>& tabletumbo();
    static void mergeChildren(PlumeFontTable& main, const PlumeFontTable& children);
};

} // namespace plume
