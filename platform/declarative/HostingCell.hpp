#pragma once
// A table cell that shows a declarative view. Its hosting controller is made with the cell
// and kept across reuse; configure() makes it a child of the view controller that shows the
// table, moving it when that parent differs, and installs its view in the content view once.
// Releasing the cell detaches the controller from its parent. Main thread only.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Fatal.hpp"
#include "platform/declarative/HostingController.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/TableView.hpp"

namespace platform::declarative {

template <DeclarativeView Content> class HostingCell : public ui::TableViewCell {
public:
    explicit HostingCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {})
        : ui::TableViewCell(style, std::move(reuseIdentifier)),
          hostingController_(HostingController::create()) {}
    ~HostingCell() override { removeHostingControllerFromParent(); }

    const std::shared_ptr<HostingController>& hostingController() const { return hostingController_; }

    // A missing parent is a programming fault: "parent viewController is required".
    virtual void configure(Content content, const std::shared_ptr<ui::ViewController>& parent) {
        if (!parent) {
            fatal("parent viewController is required");
        }
        hostingController_->setRoot(std::move(content));
        const auto& hostingView = hostingController_->view();
        hostingController_->invalidateIntrinsicContentSize();
        bool needsMove = hostingController_->parent() != parent;
        if (needsMove) {
            removeHostingControllerFromParent();
            parent->addChild(hostingController_);
        }
        const auto& siblings = contentView()->subviews();
        if (std::find(siblings.begin(), siblings.end(), hostingView) == siblings.end()) {
            setUpUI();
        }
        if (needsMove) {
            hostingController_->didMove(parent);
        }
    }

private:
    void removeHostingControllerFromParent() {
        hostingController_->willMove(nullptr);
        if (hostingController_->isViewLoaded()) {
            hostingController_->view()->removeFromSuperview();
        }
        hostingController_->removeFromParent();
    }
    void setUpUI() {
        const auto& hostingView = hostingController_->view();
        hostingView->setTranslatesAutoresizingMaskIntoConstraints(false);
        contentView()->addSubview(hostingView);
        auto content = contentView();
        hostingView->makeConstraints([&](ui::ConstraintMaker& make) { make.edges().equalTo(content); });
    }

    std::shared_ptr<HostingController> hostingController_;
};

} // namespace platform::declarative
