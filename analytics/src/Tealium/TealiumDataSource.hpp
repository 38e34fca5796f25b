#pragma once
// The data sources of the tag-management account: a live and a sandbox row for each
// of ten products. A reporter keeps one for its lifetime; the record builders read
// its properties, each a pure function of the case.
#include <string>
#include <string_view>

#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

enum class TealiumDataSource {
    tovix,
    tovixSandbox,
    news,
    newsSandbox,
    tumbo,
    tumboSandbox,
    solva,
    solvaSandbox,
    tumboSolva,
    tumboSolvaSandbox,
    brelo,
    breloSandbox,
    zinnet,
    zinnetSandbox,
    tovixInternational,
    tovixInternationalSandbox,
    tovixTv,
    tovixTvSandbox,
    example,
    exampleSandbox,
};

VELK_RAW_VALUES(
    TealiumDataSource, {TealiumDataSource::tovix, "Tovix"},
    {TealiumDataSource::tovixSandbox, "Tovix (Sandbox Environment)"}, {TealiumDataSource::news, "News"},
    {TealiumDataSource::newsSandbox, "News (Sandbox Environment)"}, {TealiumDataSource::tumbo, "Tumbo"},
    {TealiumDataSource::tumboSandbox, "Tumbo (Sandbox Environment)"}, {TealiumDataSource::solva, "Solva"},
    {TealiumDataSource::solvaSandbox, "Solva (Sandbox Environment)"},
    {TealiumDataSource::tumboSolva, "Tumbo Solva"},
    {TealiumDataSource::tumboSolvaSandbox, "Tumbo Solva (Sandbox Environment)"},
    {TealiumDataSource::brelo, "Brelo"}, {TealiumDataSource::breloSandbox, "Brelo (Sandbox Environment)"},
    {TealiumDataSource::zinnet, "Zinnet"}, {TealiumDataSource::zinnetSandbox, "Zinnet (Sandbox Environment)"},
    {TealiumDataSource::tovixInternational, "Tovix (International)"},
    {TealiumDataSource::tovixInternationalSandbox, "Tovix (International) (Sandbox Environment)"},
    {TealiumDataSource::tovixTv, "Tovix TV"},
    {TealiumDataSource::tovixTvSandbox, "Tovix TV (Sandbox Environment)"},
    {TealiumDataSource::example, "Example"},
    {TealiumDataSource::exampleSandbox, "Example (Sandbox Environment)"});

// The six-character key the tag-management service issued for the row.
std::string_view key(TealiumDataSource dataSource);
// "sandbox" for the sandbox rows, "main" for the live ones.
std::string_view profile(TealiumDataSource dataSource);
// "tvOS" for the two TV rows, "iOS" for the others.
std::string_view platform(TealiumDataSource dataSource);
// The raw value, one space and the platform.
std::string productName(TealiumDataSource dataSource);
// The six audio rows.
bool isRadioDataSource(TealiumDataSource dataSource);

} // namespace analytics
