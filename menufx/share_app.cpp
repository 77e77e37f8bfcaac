#include "menufx/share_app.h"

#include "ads/toast.h"
#include "platform/device/device.h"

namespace pb {

PB_CLASS(ShareApp) { return b.PB_OPS(Share).PB_FIELDS(text, thanks); }

void ShareApp::Share() {
  // The thanks wait for the share sheet's answer, for as long as this lives.
  Ref<ShareApp> self(this);
  device(engine()).share(text, [self, &e = engine()](bool shared) {
    if (ShareApp* s = self.get(); s && shared) Toast::show(e, s->thanks);
  });
}

}  // namespace pb
