// The container conformance suite run against the headless form.
#include "korvel/platform/headless/form.h"
#include "testing/container_conformance.h"

namespace korvel::headless {
namespace {

using testing::ContainerConformance;

INSTANTIATE_TEST_SUITE_P(Headless, ContainerConformance,
                         testing::onBackend({"Headless",
                                             [] { return std::make_unique<testing::FormBackend<Form>>(); }}),
                         testing::ContainerConformanceName);

}  // namespace
}  // namespace korvel::headless
