/*
 * Holds the fixed facts about each data source that go into a record: its key, profile, platform
 * and product name, and whether it counts as radio. Each answer depends on the enum value alone,
 * with no shared state, so the calls can come in any order. Only the product name builds on
 * another answer, the platform.
 */
#include "analytics/src/Tealium/TealiumDataSource.hpp"

namespace analytics {

// With no default case, a compiler that checks switches over enums can point out a new row that
// lacks a key. The empty text at the end is reached only by a value outside the listed cases.
std::string_view key(TealiumDataSource dataSource) {
    // Issued by the tag-management service, one per data source of the account.
    switch (dataSource) {
    case TealiumDataSource::tovix:
        return "tvx1m4";
    case TealiumDataSource::tovixSandbox:
        return "tvx1s8";
    case TealiumDataSource::news:
        return "nws2m3";
    case TealiumDataSource::newsSandbox:
        return "nws2s7";
    case TealiumDataSource::tumbo:
        return "tmb3m2";
    case TealiumDataSource::tumboSandbox:
        return "tmb3s6";
    case TealiumDataSource::solva:
        return "slv4m1";
    case TealiumDataSource::solvaSandbox:
        return "slv4s5";
    case TealiumDataSource::tumboSolva:
        return "tsl5m9";
    case TealiumDataSource::tumboSolvaSandbox:
        return "tsl5s0";
    case TealiumDataSource::brelo:
        return "brl6m8";
    case TealiumDataSource::breloSandbox:
        return "brl6s2";
    case TealiumDataSource::zinnet:
        return "znt7m7";
    case TealiumDataSource::zinnetSandbox:
        return "znt7s1";
    case TealiumDataSource::tovixInternational:
        return "txi8m6";
    case TealiumDataSource::tovixInternationalSandbox:
        return "txi8s4";
    case TealiumDataSource::tovixTv:
        return "ttv9m5";
    case TealiumDataSource::tovixTvSandbox:
        return "ttv9s3";
    case TealiumDataSource::example:
        return "exm0m2";
    case TealiumDataSource::exampleSandbox:
        return "exm0s9";
    }
    return "";
}

// Rows not listed count as live, so a new sandbox row must be added here or its records and
// visitor ids carry "main".
std::string_view profile(TealiumDataSource dataSource) {
    switch (dataSource) {
    case TealiumDataSource::tovixSandbox:
    case TealiumDataSource::newsSandbox:
    case TealiumDataSource::tumboSandbox:
    case TealiumDataSource::solvaSandbox:
    case TealiumDataSource::tumboSolvaSandbox:
    case TealiumDataSource::breloSandbox:
    case TealiumDataSource::zinnetSandbox:
    case TealiumDataSource::tovixInternationalSandbox:
    case TealiumDataSource::tovixTvSandbox:
    case TealiumDataSource::exampleSandbox:
        return "sandbox";
    default:
        return "main";
    }
}

// A new TV row must be listed too, or both a_platform and a_product report it as iOS.
std::string_view platform(TealiumDataSource dataSource) {
    switch (dataSource) {
    case TealiumDataSource::tovixTv:
    case TealiumDataSource::tovixTvSandbox:
        return "tvOS";
    default:
        return "iOS";
    }
}

// The sandbox suffix stays in the name: tovixTvSandbox gives "Tovix TV (Sandbox Environment)
// tvOS".
std::string productName(TealiumDataSource dataSource) {
    std::string name(rawValue(dataSource));
    name += ' ';
    name += platform(dataSource);
    return name;
}

// The combined tumboSolva rows count as radio while the plain tumbo rows do not. A new row answers
// false until it is listed.
bool isRadioDataSource(TealiumDataSource dataSource) {
    switch (dataSource) {
    case TealiumDataSource::solva:
    case TealiumDataSource::solvaSandbox:
    case TealiumDataSource::tumboSolva:
    case TealiumDataSource::tumboSolvaSandbox:
    case TealiumDataSource::brelo:
    case TealiumDataSource::breloSandbox:
        return true;
    default:
        return false;
    }
}

} // namespace analytics
