/*
 * Pairs an app identity with the sources of its filter text. CoreSearch asks its context for the
 * App whenever it builds a filter, so what the providers return at that moment decides the query.
 * Copies of an App share the same providers through shared pointers to const.
 */
#pragma once
// Which app a search context belongs to, carrying that app's filter providers.
#include <memory>
#include <optional>
#include <string>

namespace coresearch {

// The application filter every query of a core carries.
class FilterProtocol {
public:
    // Providers are held and released through base-class pointers, which is why the destructor is
    // virtual.
    virtual ~FilterProtocol() = default;
    // Nullopt and an empty string have the same effect in CoreSearch::filter: both count as no
    // application filter.
    virtual std::optional<std::string> filterQuery() const = 0;
};

// The extra restriction of the current viewer; absent when none applies.
class ParentalFilterProvider {
public:
    virtual ~ParentalFilterProvider() = default;
    // The text is joined with AND exactly as returned, so an expression containing OR has to bring
    // its own parentheses.
    virtual std::optional<std::string> parentalFilterQuery() const = 0;
};

// The constructor is private, so a new value comes from one of the named factories, which fix the
// pairing of case and providers.
class App {
public:
    enum class Case { tovix, zinnet, tumbotovix, tumbosolva, kestra, brelo };

    static App tovix(std::shared_ptr<const FilterProtocol> filter,
                     std::shared_ptr<const ParentalFilterProvider> parentalFilter) {
        return App(Case::tovix, std::move(filter), std::move(parentalFilter));
    }
    static App zinnet(std::shared_ptr<const FilterProtocol> filter,
                      std::shared_ptr<const ParentalFilterProvider> parentalFilter) {
        return App(Case::zinnet, std::move(filter), std::move(parentalFilter));
    }
    static App tumbotovix(std::shared_ptr<const FilterProtocol> filter,
                          std::shared_ptr<const ParentalFilterProvider> parentalFilter) {
        return App(Case::tumbotovix, std::move(filter), std::move(parentalFilter));
    }
    static App tumbosolva(std::shared_ptr<const FilterProtocol> filter,
                          std::shared_ptr<const ParentalFilterProvider> parentalFilter) {
        return App(Case::tumbosolva, std::move(filter), std::move(parentalFilter));
    }
    static App kestra(std::shared_ptr<const FilterProtocol> filter) {
        // The null provider makes CoreSearch::addParentalFilterQuery return the application filter
        // unchanged.
        return App(Case::kestra, std::move(filter), nullptr);
    }
    static App brelo(std::shared_ptr<const FilterProtocol> filter) {
        return App(Case::brelo, std::move(filter), nullptr);
    }

    Case case_() const { return case_value_; }
    const std::shared_ptr<const FilterProtocol>& filter() const { return filter_; }
    // Absent for kestra and brelo.
    const std::shared_ptr<const ParentalFilterProvider>& parentalFilter() const { return parentalFilter_; }

private:
    // Either pointer may be null; CoreSearch checks both before calling them.
    App(Case c, std::shared_ptr<const FilterProtocol> filter,
        std::shared_ptr<const ParentalFilterProvider> parental)
        : case_value_(c), filter_(std::move(filter)), parentalFilter_(std::move(parental)) {}
    Case case_value_;
    std::shared_ptr<const FilterProtocol> filter_;
    std::shared_ptr<const ParentalFilterProvider> parentalFilter_;
};

} // namespace coresearch
