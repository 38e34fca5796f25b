/*
 * Keeps one list of parameter names and expands it twice: first into the enumerators of
 * ParameterKey::DataLayer, then into a table that pairs each enumerator with its own spelling as
 * text. Since both expansions read the same list, enum and table hold the same names in the same
 * order, and a name cannot be added to one and forgotten in the other. The work is done by the
 * preprocessor and the compiler; there are no functions here and no state that changes at run
 * time.
 */
#pragma once
// Data-layer parameter names. Every raw value is exactly its case name; the mixed
// separators and letter case are the names the collectors expect.
#include "analytics/src/Core/RawValue.hpp"

// Each row calls whatever macro is passed in as X, with nothing between the rows, so that macro
// must supply its own separator. A new name needs one new row and no other edit. Rows before the
// last must end in a backslash, so a row added after u_consentstatus needs one put on that row
// first. A // comment inside the list would swallow the rows after it, because lines are joined
// before comments are removed. A name must be a valid identifier and appear once, or the enum does
// not compile. Renaming a row also changes the text sent for it.
#define VELK_DATA_LAYER_KEYS(X)                                                                              \
    X(a_environment)                                                                                         \
    X(a_generatorName)                                                                                       \
    X(a_generatorVersion)                                                                                    \
    X(a_platform)                                                                                            \
    X(d_captionsAvailable)                                                                                   \
    X(d_canonicalUrl)                                                                                        \
    X(d_categories)                                                                                          \
    X(d_classification)                                                                                      \
    X(d_contentSource)                                                                                       \
    X(d_contentType)                                                                                         \
    X(d_episode_id)                                                                                          \
    X(d_episode_name)                                                                                        \
    X(d_id)                                                                                                  \
    X(d_importance)                                                                                          \
    X(d_infoSource)                                                                                          \
    X(d_language)                                                                                            \
    X(d_newsLocationType)                                                                                    \
    X(d_mediaduration)                                                                                       \
    X(d_program_id)                                                                                          \
    X(d_program_name)                                                                                        \
    X(d_series_id)                                                                                           \
    X(d_series_name)                                                                                         \
    X(d_streamType)                                                                                          \
    X(d_title_teaser)                                                                                        \
    X(d_title_title)                                                                                         \
    X(d_title_short)                                                                                         \
    X(d_uri)                                                                                                 \
    X(e_elapsedPercentage)                                                                                   \
    X(e_elapsedSeconds)                                                                                      \
    X(e_canonicalUrl)                                                                                        \
    X(e_contentType)                                                                                         \
    X(e_id)                                                                                                  \
    X(e_infoSource)                                                                                          \
    X(e_newsLocationType)                                                                                    \
    X(e_episode_id)                                                                                          \
    X(e_episode_name)                                                                                        \
    X(e_prerolltitle)                                                                                        \
    X(e_prerollType)                                                                                         \
    X(e_screentype)                                                                                          \
    X(e_source)                                                                                              \
    X(e_streamType)                                                                                          \
    X(e_socialNetwork)                                                                                       \
    X(e_title_title)                                                                                         \
    X(e_title_teaser)                                                                                        \
    X(e_title_short)                                                                                         \
    X(e_trigger)                                                                                             \
    X(e_uri)                                                                                                 \
    X(e_videoType)                                                                                           \
    X(e_query)                                                                                               \
    X(e_searchIndex)                                                                                         \
    X(u_l_postcode)                                                                                          \
    X(u_l_suburb)                                                                                            \
    X(u_l_state)                                                                                             \
    X(u_l_region)                                                                                            \
    X(u_l_country)                                                                                           \
    X(u_p_captionsEnabled)                                                                                   \
    X(u_p_castEnabled)                                                                                       \
    X(u_p_l_postcode)                                                                                        \
    X(u_p_l_suburb)                                                                                          \
    X(u_p_l_state)                                                                                           \
    X(u_p_l_region)                                                                                          \
    X(u_p_l_country)                                                                                         \
    X(u_timezone)                                                                                            \
    X(u_w_postcode)                                                                                          \
    X(u_w_suburb)                                                                                            \
    X(u_w_state)                                                                                             \
    X(u_w_region)                                                                                            \
    X(u_w_country)                                                                                           \
    X(u_userid)                                                                                              \
    X(u_emailsha256)                                                                                         \
    X(u_consentstatus)

namespace analytics {

// Serves purely as a scope, so that the enum is written ParameterKey::DataLayer and its name stays
// out of the surrounding namespace.
struct ParameterKey {
    // No object of this type can be made. Under C++20 a declared constructor, even a deleted one,
    // also stops the struct from being an aggregate, so ParameterKey{} is rejected as well.
    ParameterKey() = delete;
// Turns a row into an enumerator and its comma: X(a_platform) becomes "a_platform,". The comma
// left after the last name is allowed in an enumerator list. The macro is dropped again right
// after the enum, so the short name does not leak into files that include this one.
#define VELK_CASE(name) name,
    // Enumerators are numbered from 0 in row order: a_environment is 0, a_platform 3,
    // d_captionsAvailable 4. Inserting or moving a row renumbers those after it, so the text, not
    // the number, is the stable form to store or send. A value-initialised DataLayer is
    // a_environment, not an empty key.
    enum class DataLayer { VELK_DATA_LAYER_KEYS(VELK_CASE) };
#undef VELK_CASE
};

// The # operator quotes the name just as it is written, keeping its underscores and letter case:
// X(d_title_short) becomes {ParameterKey::DataLayer::d_title_short, "d_title_short"} followed by a
// comma.
#define VELK_ENTRY(name) {ParameterKey::DataLayer::name, #name},
// Has to come after the enum is complete and before VELK_ENTRY is undefined, because the list is
// expanded here. The commas between the entries appear only with that expansion, so
// VELK_RAW_VALUES still collects two arguments: the enum type and the whole list. The entries
// follow declaration order, which is the order that allRawValues relies on when it walks the
// table.
VELK_RAW_VALUES(ParameterKey::DataLayer, VELK_DATA_LAYER_KEYS(VELK_ENTRY));
#undef VELK_ENTRY

} // namespace analytics
