// The container conformance suite run against the Qt form.
#include "korvel/platform/qt/form.h"
#include "testing/container_conformance.h"
#include "testing/qt/application.h"

namespace korvel::qt {
namespace {

using testing::ContainerConformance;

// Nobody is at the screen: message boxes and unanswered popups close at once.
class QtBackend : public testing::FormBackend<Form> {
 public:
  QtBackend() { form_.setUnattended(true); }
};

INSTANTIATE_TEST_SUITE_P(Qt, ContainerConformance,
                         testing::onBackend({"Qt", [] { return std::make_unique<QtBackend>(); }}),
                         testing::ContainerConformanceName);

}  // namespace
}  // namespace korvel::qt
