// libswscale as a peer.
#pragma once

extern "C" {
#include <libswscale/swscale.h>
}

#include "support/comparison.h"

namespace px::bench {

// Converts or scales one packed picture into another. Both must outlive the contender.
Contender swscale(std::string name, const Picture& src, AVPixelFormat src_format, const Picture& dst,
                  AVPixelFormat dst_format, int flags);

}  // namespace px::bench
