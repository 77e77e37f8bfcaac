/*
 * Lets the device's share result alone decide whether the thanks toast appears.
 */
#include "menufx/share_app.h"

#include "ads/toast.h"
#include "platform/device/device.h"

namespace pb {

PB_CLASS(ShareApp) { return b.PB_OPS(Share).PB_FIELDS(text, thanks); }

void ShareApp::Share() {
  if (!device(engine()).share(text)) Toast::show(engine(), thanks);
}

}  // namespace pb
