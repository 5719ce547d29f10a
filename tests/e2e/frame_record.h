// The demo's frames as the X server receives them, with the server's time: Mesa's software
// rasterizers put each swapped frame into the window with one request, MIT-SHM's ShmPutImage
// (or PutImage where the server has no MIT-SHM), which the RECORD extension reports whether or
// not the window can be seen. So a test can tell that no frame was drawn into a hidden window,
// and how soon after a change of the desktop the next one came.
#pragma once

// First: it brings in GoogleTest before the X headers, whose macros would break it.
#include "tests/e2e/demo_process.h"

#include <X11/extensions/record.h>

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace e2e {

class FrameRecord {
 public:
  // Records every client's frames on the display from now on, the demo's before its window is
  // known.
  explicit FrameRecord(const VirtualDisplay& display);
  ~FrameRecord();
  FrameRecord(const FrameRecord&) = delete;
  FrameRecord& operator=(const FrameRecord&) = delete;

  // The server's time now, in milliseconds, as it records a request of the record's own: by
  // then every request that any client had sent before is recorded too. 0, and a failure, if
  // the server does not record it in time.
  Time now();

  // The server times of the frames put into `window` up to now().
  std::vector<Time> framesInto(Window window);

  // The time of the first frame put into `window` at `since` or later, once it comes; nothing,
  // and a failure, if none comes within `timeout`.
  std::optional<Time> awaitFrame(Window window, Time since, Duration timeout = kPatience);

 private:
  struct Frame {
    Window window;
    Time time;
  };
  static void onRecord(XPointer self, XRecordInterceptData* data);
  void flush();
  bool ours(XID idBase) const;

  Display* control_ = nullptr;  // asks for the record, and sends its marks
  Display* data_ = nullptr;     // the record's own connection, read by the thread
  Window own_ = 0;              // a window of control_'s, which tells its requests apart
  XRecordContext context_ = 0;
  int shmOpcode_ = -1;  // MIT-SHM's major opcode, -1 without it
  std::thread reader_;
  std::mutex mutex_;
  bool started_ = false;  // the server has begun to record
  std::vector<Frame> frames_;
  std::vector<Time> marks_;  // the times of control_'s marks, in order
};

}  // namespace e2e
