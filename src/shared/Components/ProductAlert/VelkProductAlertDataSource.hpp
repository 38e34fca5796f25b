#pragma once
// What a product alert banner shows. Only the theme has a default; adopters answer the rest.
#include <optional>
#include <string>

#include "src/shared/Components/ProductAlert/VelkProductAlertTheme.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class VelkProductAlertDataSource {
public:
    virtual ~VelkProductAlertDataSource() = default;
    // The alert's identity; its dismissal is stored under it.
    virtual std::optional<std::string> productAlertId() const = 0;
    virtual std::optional<std::string> productAlertTitle() const = 0;
    virtual std::optional<std::string> productAlertMessage() const = 0;
    virtual std::optional<VelkLink> productAlertLink() const = 0;
    virtual VelkProductAlertTheme productAlertTheme() const { return VelkProductAlertTheme::default_; }
};

} // namespace tovix
