/*
 * Writes a trace line in two halves: the constructor opens and stamps the object, the destructor
 * closes it, hands it to the sink and frees the shared buffer.
 */
#include "platform/engine/trace.h"

namespace pb {

Trace::Line::Line(Trace* t, std::string_view ev) : t_(t) {
  if (!t_) return;
  if (!t_->bufferTaken_) {
    t_->bufferTaken_ = true;
    w_ = &t_->buffer_;
    w_->clear();
  }
  w_->beginObject();
  w_->key("f").value(static_cast<int64_t>(t_->frame_ ? *t_->frame_ : 0));
  w_->key("t").value(t_->time_ ? *t_->time_ : 0.0);
  if (!ev.empty()) w_->key("ev").value(ev);
}

Trace::Line::~Line() {
  if (!t_) return;
  w_->endObject();
  t_->sink_(w_->str());
  if (w_ == &t_->buffer_) t_->bufferTaken_ = false;
}

}  // namespace pb
