/*
 * Wraps one libswscale call as a contender, with its context made beforehand so that set-up stays
 * out of the timing.
 */
#include "support/swscale.h"

#include <memory>
#include <stdexcept>

namespace px::bench {

Contender swscale(std::string name, const Picture& src, AVPixelFormat src_format, const Picture& dst,
                  AVPixelFormat dst_format, int flags) {
  // Shared, because std::function needs a target it can copy; the last copy to go frees the
  // context.
  const std::shared_ptr<SwsContext> context(
      sws_getContext(src.size().width, src.size().height, src_format, dst.size().width, dst.size().height,
                     dst_format, flags, nullptr, nullptr, nullptr),
      sws_freeContext);
  if (!context) throw std::runtime_error("libswscale refuses " + name);

  return {std::move(name), [context, &src, &dst] {
            // Packed formats use one plane; the others stay null.
            const uint8_t* const src_planes[4] = {src.data()};
            uint8_t* const dst_planes[4] = {dst.data()};
            const int src_steps[4] = {src.step()}, dst_steps[4] = {dst.step()};
            sws_scale(context.get(), src_planes, src_steps, 0, src.size().height, dst_planes, dst_steps);
          }};
}

}  // namespace px::bench
