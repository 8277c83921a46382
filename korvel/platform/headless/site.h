// One placed control's container on a headless form: the core's site, with
// the focus given as the headless form gives it and nothing to show.
#pragma once

#include <optional>

#include "korvel/platform/headless/form.h"
#include "korvel/platform/services/site_core.h"

namespace korvel::headless {

// A headless form's site.
class Site final : public SiteCore {
 public:
  // A site on form, which outlives it.
  explicit Site(Form::State& form);
  ~Site() override;

  void requestFocus(Window& window) override;
  void changed(Window& window) override;

 private:
  // The answer alone decides; without one the popup is dismissed.
  Menu* showPopup(Menu&, std::optional<Menu*> answered) override { return answered.value_or(nullptr); }

  Form::State& form_;
};

}  // namespace korvel::headless
