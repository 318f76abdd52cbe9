// Turns a request into coordinate tables, row buffers and one kernel call for each plane. Everything is
// allocated before anything is written.
#include "resize/driver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <tuple>

#include "resize/passes/lanczos_weights.h"

namespace px {
namespace {

// A request that has passed its checks, in the kernels' terms: steps count samples.
struct Plan {
  const RszRequest& request;
  int32_t src_step;
  int32_t dst_step;
  SourceAxis rows;
  SourceAxis columns;
  bool single_step;  // The base row never advances by more than one.

  int32_t pixel_stride() const { return request.planar ? 0 : request.pixel_stride; }
  int32_t channels() const { return request.planar ? 0 : request.channels; }
  int values_per_pixel() const {
    return request.planar || request.channels == 1 ? 1 : request.channels == 3 ? 3 : 4;
  }

  template <class T, class Slots>
  auto kernel_in(const LayoutSlots<Slots>& slots) const {
    return slot_for<T>(values_per_pixel() == 1 ? slots.c1 : slots.cn);
  }

  // Calls `run(src, dst)` for each plane.
  template <class T, class Run>
  void for_each_plane(Run run) const {
    for (int plane = 0; plane < request.plane_count(); ++plane)
      run(static_cast<const T*>(request.roi_origin(plane)), static_cast<T*>(request.dst_origin(plane)));
  }
};

template <class T>
bool allocate(AlignedBlock<T>& block, int64_t count) {
  block = AlignedBlock<T>(count);
  return static_cast<bool>(block);
}

// Stores each position's offset, and hands its index and fraction to `store_weights`.
template <class StoreWeights>
void map_axis(const SourceAxis& axis, int32_t* offsets, StoreWeights store_weights) {
  for (int32_t i = 0; i < axis.count(); ++i) {
    const auto [offset, fraction] = axis.place(i);
    offsets[i] = static_cast<int32_t>(offset);
    store_weights(i, fraction);
  }
}

// The tables and row buffers of a separable kernel.
template <class Shape>
struct Workspace {
  using Weight = typename Shape::Weight;
  static constexpr bool kFixedPoint = std::is_integral_v<Weight>;
  static constexpr int kSparePixels = 4;

  RszAxisMap<Weight> rows, columns;
  std::array<AlignedBlock<typename Shape::Value>, Shape::kTaps> buffers;

  bool allocate_tables(const Plan& plan) {
    const int64_t height = plan.rows.count(), width = plan.columns.count();
    return allocate(rows.offsets, height) && allocate(columns.offsets, width) &&
           allocate(rows.weights, height) && allocate(columns.weights, kFixedPoint ? 2 * width : width);
  }

  bool allocate_buffers(const Plan& plan) {
    const int64_t values = (int64_t{plan.columns.count()} + kSparePixels) * plan.values_per_pixel();
    return std::ranges::all_of(buffers, [&](auto& buffer) { return allocate(buffer, values); });
  }

  static Weight weight_of(double fraction) {
    return static_cast<Weight>(kFixedPoint ? fraction * kQ14One + kRszEpsilon : fraction);
  }

  void fill_tables(const Plan& plan) {
    map_axis(plan.rows, rows.offsets.get(),
             [&](int32_t y, double fraction) { rows.weights[y] = weight_of(fraction); });
    map_axis(plan.columns, columns.offsets.get(), [&](ptrdiff_t x, double fraction) {
      if constexpr (kFixedPoint) {
        columns.weights[2 * x + 1] = weight_of(fraction);
        columns.weights[2 * x] = kQ14One - weight_of(fraction);
      } else {
        columns.weights[x] = weight_of(fraction);
      }
    });
  }

  // `edges` stands between the row buffers and the layout.
  template <class Kernel, class... Edges>
  void run(const Plan& plan, Kernel* kernel, Edges... edges) const {
    plan.for_each_plane<typename Shape::Sample>([&](auto* src, auto* dst) {
      const auto with_buffers = [&](const auto&... buffer) {
        kernel(src, dst, plan.src_step, plan.dst_step, plan.columns.count(), plan.rows.count(),
               rows.offsets.get(), columns.offsets.get(), rows.weights.get(), columns.weights.get(),
               buffer.get()..., edges..., plan.pixel_stride(), plan.channels());
      };
      std::apply(with_buffers, buffers);
    });
  }
};

template <class T>
PxStatus resize_nearest(const Plan& plan, const RszKernelTables::Nearest& slots) {
  const int32_t height = plan.rows.count(), width = plan.columns.count();
  AlignedBlock<int32_t> row_offsets, col_offsets;
  if (!allocate(row_offsets, height) || !allocate(col_offsets, width)) return PX_ERR_NO_MEMORY;
  map_axis(plan.rows, row_offsets.get(), [](int32_t, double) {});
  map_axis(plan.columns, col_offsets.get(), [](int32_t, double) {});

  const auto kernel = slot_for<T>(plan.values_per_pixel() == 1 ? slots.c1
                                  : plan.channels() == 4       ? slots.c4
                                                               : slots.c3);
  plan.for_each_plane<T>([&](const T* src, T* dst) {
    kernel(src, dst, plan.dst_step, width, height, row_offsets.get(), col_offsets.get(), plan.pixel_stride());
  });
  return PX_OK;
}

template <class Shape>
PxStatus resize_separable(const Plan& plan, SeparableKernel<Shape>* kernel) {
  Workspace<Shape> work;
  if (!work.allocate_tables(plan) || !work.allocate_buffers(plan)) return PX_ERR_NO_MEMORY;
  work.fill_tables(plan);
  work.run(plan, kernel);
  return PX_OK;
}

template <class T>
PxStatus resize_lanczos(const Plan& plan, LanczosKernel<T>* kernel) {
  constexpr int64_t kTaps = SixTapShape<T>::kTaps;
  const int32_t height = plan.rows.count(), width = plan.columns.count();
  Workspace<SixTapShape<T>> work;
  AlignedBlock<float> col_weights, row_weights;
  if (!work.allocate_tables(plan) || !allocate(col_weights, kTaps * width) ||
      !allocate(row_weights, kTaps * height) || !work.allocate_buffers(plan)) {
    return PX_ERR_NO_MEMORY;
  }

  // The tables first hold the fractions, and then the weights made from them.
  work.fill_tables(plan);
  rsz_lanczos_coef(work.columns.weights.get(), width, col_weights.get(), rsz_lanczos3_table);
  rsz_lanczos_coef(work.rows.weights.get(), height, row_weights.get(), rsz_lanczos3_table);
  work.columns.weights = std::move(col_weights);
  work.rows.weights = std::move(row_weights);

  const PxRect& roi = *plan.request.roi;
  const PxSize image = plan.request.src_size;
  work.run(plan, kernel, roi.x, roi.y, image.width - roi.x, image.height - roi.y, plan.single_step);
  return PX_OK;
}

template <class T>
PxStatus resize_samples(const Plan& plan, const RszKernelTables& kernels, PxInterpolation kind) {
  if (kind == PX_INTERP_NEAREST) return resize_nearest<T>(plan, kernels.nearest);
  if (kind == PX_INTERP_LINEAR)
    return resize_separable<LinearShape<T>>(plan, plan.kernel_in<T>(kernels.linear.four_type));
  if (kind == PX_INTERP_CUBIC)
    return resize_separable<CubicShape<T>>(plan, plan.kernel_in<T>(kernels.sixtap.cubic));
  return resize_lanczos<T>(plan, plan.kernel_in<T>(kernels.sixtap.lanczos));
}

bool is_interpolating(PxInterpolation kind) {
  return kind == PX_INTERP_NEAREST || kind == PX_INTERP_LINEAR || kind == PX_INTERP_CUBIC ||
         kind == PX_INTERP_LANCZOS;
}

// The whole image decides, not the region, since taps may lie outside the region.
PxInterpolation lowered_for(PxSize image, PxInterpolation kind) {
  const int32_t side = std::min(image.width, image.height);
  if (side < 8 && kind == PX_INTERP_LANCZOS) kind = PX_INTERP_CUBIC;
  if (side < 4 && kind == PX_INTERP_CUBIC) kind = PX_INTERP_LINEAR;
  return side < 2 ? PX_INTERP_NEAREST : kind;
}

Plan plan_for(const RszRequest& request, const RszSampling& sampling) {
  const int sample_shift = std::countr_zero(static_cast<unsigned>(request.sample_bytes()));
  const int32_t src_step = request.src_step >> sample_shift;
  const int32_t pixel_pitch = request.planar || request.channels == 1 ? 1 : request.pixel_stride;
  const PxRect& roi = *request.roi;
  const AxisRequest rows{.image_extent = request.src_size.height,
                         .roi_origin = roi.y,
                         .roi_extent = roi.height,
                         .dst_extent = request.dst_size.height,
                         .factor = request.y_factor,
                         .shift = sampling.y_shift,
                         .pitch = src_step};
  const AxisRequest columns{.image_extent = request.src_size.width,
                            .roi_origin = roi.x,
                            .roi_extent = roi.width,
                            .dst_extent = request.dst_size.width,
                            .factor = request.x_factor,
                            .shift = sampling.x_shift,
                            .pitch = pixel_pitch};
  const bool by_steps = sampling.convention == PX_RSZ_MAP_STEP;
  return {.request = request,
          .src_step = src_step,
          .dst_step = request.dst_step >> sample_shift,
          .rows = SourceAxis(rows, sampling.interpolation, sampling.convention),
          .columns = SourceAxis(columns, sampling.interpolation, sampling.convention),
          .single_step = by_steps ? request.y_factor < 1 : request.y_factor >= 1};
}

}  // namespace

PxStatus resize_with(const RszKernelTables& kernels, RszRequest request, RszSampling sampling) {
  if (const PxStatus status = request.check()) return status;
  if (!is_interpolating(sampling.interpolation)) return PX_ERR_INTERPOLATION;
  sampling.interpolation = lowered_for(request.src_size, sampling.interpolation);

  request.clip_roi();
  if (sampling.convention != PX_RSZ_MAP_STEP) {
    if (const PxStatus status = request.fit_dst_to_scaled_roi()) return status;
  }
  const Plan plan = plan_for(request, sampling);
  if (!plan.rows.offsets_fit() || !plan.columns.offsets_fit()) return PX_ERR_SIZE;

  switch (request.sample_type) {
    case PX_RSZ_U8: return resize_samples<uint8_t>(plan, kernels, sampling.interpolation);
    case PX_RSZ_U16: return resize_samples<uint16_t>(plan, kernels, sampling.interpolation);
    case PX_RSZ_F32: return resize_samples<float>(plan, kernels, sampling.interpolation);
  }
  return PX_WARN_NO_OPERATION;
}

}  // namespace px
