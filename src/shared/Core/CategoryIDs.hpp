/*
 * Ties each catalogue category to two fixed texts: the slug that stands for it in data and the id
 * of its recommendation module. The raw-value table links a category with its slug, and a
 * constexpr switch then gives the module id. Nothing is stored or allocated, as the views returned
 * point at string literals that last for the whole program.
 */
#pragma once
// The catalogue's categories, by their slugs, with their recommendation modules.
#include <optional>
#include <string_view>

#include "platform/core/RawValue.hpp"

namespace tovix {

// A new category needs an entry here, a slug in the table below and a case in the switch; without
// the case it would get no module id.
enum class CategoryIDs {
    home,
    drama,
    comedyAndEntertainment,
    newsAndCurrentAffairs,
    documentary,
    lifestyle,
    movies,
    family,
    education,
    artsAndCulture,
    music,
    history,
    science,
    talkAndInterview,
    sport,
    indigenous,
    regionalAreas,
    unknown,
};
// Several slugs differ from the enumerator names, such as "docs" for documentary, "film" for
// movies and "panel" for talkAndInterview, so a slug cannot be worked out from the name.
VELK_RAW_VALUES(CategoryIDs, {CategoryIDs::home, "home"}, {CategoryIDs::drama, "drama"},
                {CategoryIDs::comedyAndEntertainment, "comedy"}, {CategoryIDs::newsAndCurrentAffairs, "news"},
                {CategoryIDs::documentary, "docs"}, {CategoryIDs::lifestyle, "lifestyle"},
                {CategoryIDs::movies, "film"}, {CategoryIDs::family, "family-viewing"},
                {CategoryIDs::education, "education"}, {CategoryIDs::artsAndCulture, "arts"},
                {CategoryIDs::music, "music"}, {CategoryIDs::history, "history"},
                {CategoryIDs::science, "science"}, {CategoryIDs::talkAndInterview, "panel"},
                {CategoryIDs::sport, "sport"}, {CategoryIDs::indigenous, "indigenous"},
                {CategoryIDs::regionalAreas, "regional"}, {CategoryIDs::unknown, "unknown"});

// The category's recommendation module; none for unknown.
constexpr std::optional<std::string_view> recommendationsModuleId(CategoryIDs category) {
    // There is no default case, which lets a compiler warn when a new category is not handled.
    switch (category) {
    case CategoryIDs::home:
        return "VmxkkHsBuyCyTSSjNWxP";
    case CategoryIDs::drama:
        return "CsozKIEBAB7ILFkx9CWV";
    case CategoryIDs::comedyAndEntertainment:
        return "_OQ0KIEB5PKJZCVA5kLZ";
    case CategoryIDs::newsAndCurrentAffairs:
        return "SDozKIEBLZPy1gf2Lt4A";
    case CategoryIDs::documentary:
        return "2C01KIEB912C2bSctupR";
    case CategoryIDs::lifestyle:
        return "xC03KIEB912C2bScjfuO";
    case CategoryIDs::movies:
        return "4o45KIEBX1syaK0yuHMs";
    case CategoryIDs::family:
        return "_ok7KIEBfHKHj2IsJKWX";
    case CategoryIDs::education:
        return "8848KIEBZsfXWyELDSBp";
    case CategoryIDs::artsAndCulture:
        return "YsoxKIEBAB7ILFkxSQ_B";
    case CategoryIDs::music:
        return "rCXo7IIBfoYzdOS8o9uy";
    case CategoryIDs::history:
        return "VA026IIB9igQvIjdJm54";
    case CategoryIDs::science:
        return "07g-KIEBti7lYNaEZ72x";
    case CategoryIDs::talkAndInterview:
        return "wzY_KIEBERi3YwAIrugg";
    case CategoryIDs::sport:
        return "RC5BKIEB912C2bSc027v";
    case CategoryIDs::indigenous:
        return "4LhEKIEBti7lYNaEH_Ph";
    case CategoryIDs::regionalAreas:
        return "LORFKIEB5PKJZCVAo-6s";
    // Leaves the switch for the shared nullopt below, so callers must handle a category without a
    // module.
    case CategoryIDs::unknown:
        break;
    }
    return std::nullopt;
}

} // namespace tovix
