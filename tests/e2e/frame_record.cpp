// The RECORD extension's record of the image requests of every client, and of a mark of its own
// (NoOperation, which no other client sends), read on a thread of its own.
#include "tests/e2e/frame_record.h"

#include <X11/Xproto.h>

#include <cstring>

namespace e2e {
namespace {

// The drawable of a PutImage or ShmPutImage request: both put it in the second word.
Window drawableOf(const unsigned char* request) {
  std::uint32_t drawable = 0;
  std::memcpy(&drawable, request + 4, sizeof drawable);
  return drawable;
}

}  // namespace

FrameRecord::FrameRecord(const VirtualDisplay& display) {
  control_ = XOpenDisplay(display.name().c_str());
  data_ = XOpenDisplay(display.name().c_str());
  int major = 0, minor = 0;
  if (control_ == nullptr || data_ == nullptr || !XRecordQueryVersion(control_, &major, &minor)) {
    ADD_FAILURE() << "no RECORD extension on " << display.name();
    return;
  }
  own_ = XCreateSimpleWindow(control_, DefaultRootWindow(control_), 0, 0, 1, 1, 0, 0, 0);
  int event = 0, error = 0;
  if (!XQueryExtension(control_, "MIT-SHM", &shmOpcode_, &event, &error)) {
    shmOpcode_ = -1;
  }
  XRecordRange* ranges[3] = {XRecordAllocRange(), XRecordAllocRange(), XRecordAllocRange()};
  ranges[0]->core_requests = {X_PutImage, X_PutImage};
  ranges[1]->core_requests = {X_NoOperation, X_NoOperation};
  int count = 2;
  if (shmOpcode_ >= 0) {
    constexpr unsigned char kShmPutImage = 3;  // X_ShmPutImage
    ranges[2]->ext_requests.ext_major = {static_cast<unsigned char>(shmOpcode_),
                                         static_cast<unsigned char>(shmOpcode_)};
    ranges[2]->ext_requests.ext_minor = {kShmPutImage, kShmPutImage};
    count = 3;
  }
  XRecordClientSpec clients = XRecordAllClients;
  context_ = XRecordCreateContext(control_, XRecordFromServerTime, &clients, 1, ranges, count);
  for (XRecordRange* range : ranges) {
    XFree(range);
  }
  XSync(control_, False);
  if (context_ == 0) {
    ADD_FAILURE() << "cannot make a RECORD context";
    return;
  }
  reader_ = std::thread([this] {
    XRecordEnableContext(data_, context_, onRecord, reinterpret_cast<XPointer>(this));
  });
  waitUntil(
      [&] {
        const std::lock_guard<std::mutex> lock(mutex_);
        return started_;
      },
      kPatience, "the record to start");
}

FrameRecord::~FrameRecord() {
  if (reader_.joinable()) {
    XRecordDisableContext(control_, context_);
    XSync(control_, False);
    reader_.join();
  }
  if (context_ != 0) {
    XRecordFreeContext(control_, context_);
  }
  if (data_ != nullptr) {
    XCloseDisplay(data_);
  }
  if (control_ != nullptr) {
    XCloseDisplay(control_);
  }
}

// A client's resources share its base; the few that control_ has made lie just above it.
bool FrameRecord::ours(XID idBase) const {
  return own_ >= idBase && own_ - idBase < 0x10000;
}

void FrameRecord::onRecord(XPointer self, XRecordInterceptData* data) {
  auto* record = reinterpret_cast<FrameRecord*>(self);
  if (data->category == XRecordStartOfData) {
    const std::lock_guard<std::mutex> lock(record->mutex_);
    record->started_ = true;
  } else if (data->category == XRecordFromClient && data->data != nullptr) {
    const std::lock_guard<std::mutex> lock(record->mutex_);
    if (data->data[0] == X_NoOperation) {
      if (record->ours(data->id_base)) {
        record->marks_.push_back(data->server_time);
      }
    } else {
      record->frames_.push_back({drawableOf(data->data), data->server_time});
    }
  }
  XRecordFreeData(data);
}

// The server sends what it has recorded as it sends clients their replies and events, and a
// request with no reply gives it none to send.
void FrameRecord::flush() {
  XSync(control_, False);
}

Time FrameRecord::now() {
  if (control_ == nullptr || context_ == 0) {
    return 0;
  }
  std::size_t before = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    before = marks_.size();
  }
  XNoOp(control_);
  flush();
  Time mark = 0;
  waitUntil(
      [&] {
        flush();
        const std::lock_guard<std::mutex> lock(mutex_);
        if (marks_.size() > before) {
          mark = marks_.back();
        }
        return mark != 0;
      },
      kPatience, "the server to record a mark");
  return mark;
}

std::vector<Time> FrameRecord::framesInto(Window window) {
  const Time until = now();
  std::vector<Time> times;
  const std::lock_guard<std::mutex> lock(mutex_);
  for (const Frame& frame : frames_) {
    if (frame.window == window && frame.time <= until) {
      times.push_back(frame.time);
    }
  }
  return times;
}

std::optional<Time> FrameRecord::awaitFrame(Window window, Time since, Duration timeout) {
  std::optional<Time> found;
  waitUntil(
      [&] {
        flush();
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const Frame& frame : frames_) {
          if (frame.window == window && frame.time >= since) {
            found = frame.time;
            return true;
          }
        }
        return false;
      },
      timeout, "a frame in the window");
  return found;
}

}  // namespace e2e
