/*
 * Passes a control's focus requests and window changes to the form's state, and ends the control
 * while the site's own overrides still apply.
 */
#include "korvel/platform/headless/site.h"

#include "korvel/platform/headless/form_state.h"

namespace korvel::headless {

Site::Site(Form::State& form) : SiteCore(form), form_(form) {}

Site::~Site() { endControl(); }

void Site::requestFocus(Window& window) { form_.requestFocus(window); }

void Site::changed(Window&) { form_.dropFocusIfUnfit(); }

}  // namespace korvel::headless
