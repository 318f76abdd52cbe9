// The temporal mean denoiser's table of reciprocals.
#include <algorithm>

#include "core/memory.h"
#include "core/region.h"
#include "video/temporal_mean.h"

namespace px {
namespace {

// One for each count up to three square windows, and one for 0.
int64_t reciprocal_count(PxSize radii) {
  constexpr int64_t kUnaffordableSide = 1 << 16;  // Refused by the allocator, and cannot overflow.
  const int64_t side = std::min(2 * int64_t{std::max(radii.width, radii.height)} + 1, kUnaffordableSide);
  return 3 * side * side + 1;
}

}  // namespace

PxStatus create_temporal_mean_state(DnTemporalMeanState** state_out, PxSize size, PxSize radii) {
  if (const PxStatus status = check_region(radii, state_out)) return status;
  if (size.width < radii.width || size.height < radii.height) return PX_ERR_SIZE;

  DnTemporalMeanState* state = *state_out = AlignedBlock<DnTemporalMeanState>(1).release();
  if (!state) return PX_ERR_NO_MEMORY;
  const int64_t count = reciprocal_count(radii);
  *state = {radii.width, radii.height, size.width, size.height, AlignedBlock<uint16_t>(count).release()};
  if (!state->reciprocals) return PX_ERR_NO_MEMORY;

  state->reciprocals[0] = 1;
  for (int32_t n = 1; n < count; ++n) state->reciprocals[n] = static_cast<uint16_t>((UINT16_MAX + n / 2) / n);
  return PX_OK;
}

PxStatus release_temporal_mean_state(DnTemporalMeanState* state) {
  if (!state) return PX_ERR_NULL_PTR;
  mem_free_aligned(state->reciprocals);
  mem_free_aligned(state);
  return PX_OK;
}

}  // namespace px
