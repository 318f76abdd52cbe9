/* px: image primitives for x86-64. This header is the library's whole public face, for C and for C++.
 *
 * A region is a pointer to its top-left pixel, a row step in bytes and a PxSize in pixels. Unless an entry
 * says otherwise, steps are not checked and may be negative, the bytes between rows are neither read nor
 * written, and source and destination must not overlap. Each entry lists its statuses in the order in which
 * it checks for them; a failed check leaves the destination as it was. Nothing throws, and any number of
 * threads may call at once on disjoint destinations.
 *
 * Names give the sample type (u8) and the layout: c1, c3 and c4 for interleaved channels, c3in4 for three
 * channels of a four-element pixel whose fourth element is left as it is. */
#ifndef PX_H_
#define PX_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Statuses and types ---- */

/* 0 is success; a warning is positive and an error negative. */
typedef int32_t PxStatus;
enum {
  PX_OK = 0,
  PX_WARN_NO_OPERATION = 1,     /* unknown mode; nothing was done */
  PX_WARN_CPU_VENDOR = 20,      /* not a GenuineIntel processor; the level was chosen all the same */
  PX_WARN_ROI_OUTSIDE = 29,     /* the region starts outside the image; nothing was done */
  PX_WARN_ODD_SIZE = 35,        /* only the even part was converted */
  PX_WARN_CPU_UNSUPPORTED = 36, /* the processor lacks SSE3, or cannot be asked what was wanted */
  PX_WARN_CACHE_UNKNOWN = 37,   /* the processor reports no data cache */
  PX_ERR_ROI_TOO_SMALL = -2,
  PX_ERR_SIZE = -6,
  PX_ERR_NULL_PTR = -8,
  PX_ERR_NO_MEMORY = -9,
  PX_ERR_STEP = -14,
  PX_ERR_BAD_STATE = -17,
  PX_ERR_MIRROR_AXIS = -21,
  PX_ERR_INTERPOLATION = -22,
  PX_ERR_RESIZE_FACTOR = -23,
  PX_ERR_MASK_SIZE = -33,
  PX_ERR_RESIZE_EMPTY = -201 /* the scaled destination would have no pixel */
};

typedef struct PxSize {
  int32_t width;
  int32_t height;
} PxSize;

typedef struct PxRect {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
} PxRect;

/* The planes of a three-plane image and their steps, in the order Y, Cb, Cr. */
typedef struct PxPlanes3 {
  uint8_t* plane[3];
} PxPlanes3;

typedef struct PxSteps3 {
  int32_t step[3];
} PxSteps3;

/* ---- Processor level ---- */

typedef int32_t PxDispatchLevel;
enum {
  PX_LEVEL_GENERIC = 0, /* SSE2 */
  PX_LEVEL_SSE3 = 1,
  PX_LEVEL_SSSE3 = 2,
  PX_LEVEL_SSSE3_MOVBE = 3,
  PX_LEVEL_SSE41 = 4,
  PX_LEVEL_AVX = 5
};

/* The level whose code every entry runs; 0 until it is chosen. The library accesses it atomically. */
extern PxDispatchLevel px_dispatch_level;

/* Sets px_dispatch_level to the highest level that the processor has. The level is in force whatever the
 * status: PX_WARN_CPU_VENDOR, PX_WARN_CPU_UNSUPPORTED (level 0) or PX_OK. */
PxStatus cpu_choose_dispatch_level(void);

/* ---- Memory ---- */

/* Allocates an uninitialised image whose rows start at multiples of 32 bytes, and stores its step.
 * Null if step_out is null; if a dimension is below 1 or the step does not fit (the step stored is then 0);
 * if the image would exceed 2^31 - 1 bytes; or if memory runs out. */
uint8_t* px_alloc_u8c1(int32_t width, int32_t height, int32_t* step_out);
uint8_t* px_alloc_u8c3(int32_t width, int32_t height, int32_t* step_out);

/* Releases a block that the library allocated. Null is ignored. */
void px_free(void* block);

/* ---- Copies, fills and channel moves ----
 * Each returns PX_ERR_NULL_PTR, PX_ERR_SIZE (a dimension below 1) or PX_OK. */

/* Copies the region at src to dst. */
PxStatus px_copy_u8c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size);
PxStatus px_copy_u8c4(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size);

/* Sets every pixel to the low byte of value. */
PxStatus px_set_u8c1(int32_t value, uint8_t* dst, int32_t dst_step, PxSize size);

/* Sets every pixel to the three bytes at value. */
PxStatus px_set_u8c3(const uint8_t value[3], uint8_t* dst, int32_t dst_step, PxSize size);

/* Copies the first three bytes of each four-byte pixel. */
PxStatus px_copy_u8c4_to_c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                            PxSize size);

/* Copies each pixel into the first three bytes of a four-byte pixel. The fourth byte may be rewritten with
 * its own value, so no other thread may write it meanwhile. */
PxStatus px_copy_u8c3_to_c3in4(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                               PxSize size);

/* Writes each source byte to all three bytes of its destination pixel. */
PxStatus px_spread_u8c1_to_c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                              PxSize size);

/* ---- Mirror and subtract ---- */

enum {
  PX_MIRROR_ROWS = 0,    /* top to bottom */
  PX_MIRROR_COLUMNS = 1, /* left to right */
  PX_MIRROR_BOTH = 2     /* half a turn */
};

/* Mirrors the region in place. Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (a dimension below 1),
 * PX_ERR_MIRROR_AXIS, PX_ERR_SIZE (a mirrored dimension below 2) or PX_OK. */
PxStatus px_mirror_u8c3_inplace(uint8_t* src_dst, int32_t step, PxSize size, int32_t axis);

/* src_dst = (src_dst - src) / 2^scale for each byte, rounded half to even and limited to 0..255.
 * Returns PX_ERR_SIZE (width below 1), PX_ERR_NULL_PTR, PX_ERR_SIZE (height below 1) or PX_OK. */
PxStatus px_sub_scaled_u8c3_inplace(const uint8_t* src, int32_t src_step, uint8_t* src_dst,
                                    int32_t src_dst_step, PxSize size, int32_t scale);

/* ---- Colour conversion ----
 * The last few pixels of a row are rounded by another formula than the rest, and can differ from them by 1.
 */

/* Writes the weighted sum of each pixel's channels, limited to 255. The three weights lie in [0, 2) and wrap
 * outside it; null means 0.299, 0.587, 0.114.
 * Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (a dimension below 1) or PX_OK. */
PxStatus px_to_gray_u8c3(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size,
                         const float weights[3]);

/* Converts between packed 4:2:2 (Y0 Cb Y1 Cr, BT.601 video range) and B, G, R pixels. An odd last pixel is
 * stored as Y Cb. Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (width below 2, height below 1) or PX_OK. */
PxStatus px_yuv422_to_bgr_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                             PxSize size);
PxStatus px_bgr_to_yuv422_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                             PxSize size);

/* Converts between three-plane 4:2:0 and R, G, B pixels; size is that of the Y plane. The two are not each
 * other's inverse: planes are read as full-range analogue YUV and written as BT.601 video range. Levels 0
 * and 1 round some samples differently from the others.
 * Returns PX_ERR_NULL_PTR (an argument), PX_ERR_SIZE (a dimension below 1), PX_ERR_NULL_PTR (a plane or the
 * steps), PX_WARN_ODD_SIZE (an odd last column or row was left out) or PX_OK. */
PxStatus px_yuv420_to_rgb_u8(const PxPlanes3* src, const PxSteps3* src_steps, uint8_t* dst, int32_t dst_step,
                             PxSize size);
PxStatus px_rgb_to_yuv420_u8(const uint8_t* src, int32_t src_step, const PxPlanes3* dst,
                             const PxSteps3* dst_steps, PxSize size);

/* ---- Resize ---- */

typedef int32_t PxInterpolation;
enum {
  PX_INTERP_NEAREST = 1,
  PX_INTERP_LINEAR = 2,
  PX_INTERP_CUBIC = 4,   /* the cubic through four samples */
  PX_INTERP_AREA = 8,    /* the mean of what a pixel covers; for factors of at most 1 */
  PX_INTERP_LANCZOS = 16 /* Lanczos-3, six samples */
};

/* Scales the part of roi that lies inside the source image by the two factors, and writes as much of the
 * result as fits dst_size. Linear, cubic and Lanczos map the region's corner pixels onto the result's,
 * and read the image around the region too. An image under 8, 4 or 2 pixels wide or
 * high gets cubic for Lanczos, linear for cubic and nearest for linear.
 * Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (an empty source or region, a negative origin), PX_WARN_ROI_OUTSIDE,
 * PX_ERR_SIZE (an empty destination), PX_ERR_RESIZE_FACTOR (not above 0), PX_ERR_INTERPOLATION,
 * PX_ERR_RESIZE_EMPTY, PX_ERR_SIZE (a source row 2 GiB or more from the region's first, except for area),
 * PX_ERR_NO_MEMORY or PX_OK. */
PxStatus px_resize_u8c3(const uint8_t* src, PxSize src_size, int32_t src_step, PxRect roi, uint8_t* dst,
                        int32_t dst_step, PxSize dst_size, double x_factor, double y_factor,
                        PxInterpolation interpolation);

/* ---- Video filters ----
 * Each works on one 8-bit plane and gives the same bytes at every level. One that takes a PxRect is given
 * whole images, writes only that rectangle and also reads around it. A filter with a state is used as init,
 * any number of runs, free; only init allocates. */

/* Consecutive frames with one row step. A filter of two frames ignores next. */
typedef struct DnFramePlanes {
  const uint8_t* previous;
  const uint8_t* current;
  const uint8_t* next;
} DnFramePlanes;

/* Weights are in 1/256. */
typedef struct DnMotionBlockParams {
  uint8_t diff_threshold; /* a changed pixel differs from the previous frame's by more */
  uint8_t motion_count;   /* a moving block has more changed pixels */
  uint8_t edge_threshold; /* an edge pixel has a higher value in the edge plane */
  uint8_t block_width;
  uint8_t block_height;
  uint8_t edge_centre_weight;   /* an edge pixel's own share when it is smoothed */
  uint8_t flat_centre_weight;   /* any other pixel's */
  uint8_t similarity_threshold; /* a neighbour that differs by less joins the mean */
  uint8_t reserved;
  uint8_t initial_weight; /* the previous frame's share in a still block, until a history says otherwise */
} DnMotionBlockParams;

/* Fills params with the defaults. Returns PX_ERR_NULL_PTR or PX_OK. */
PxStatus px_denoise_motion_blocks_defaults_u8(DnMotionBlockParams* params);

/* Blends still blocks with the previous frame and smooths moving ones. Without previous, every block moves.
 * history, if given, holds a weight for each block that grows while the block is still; a call without
 * previous initialises it. Null params mean the defaults.
 * Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (a dimension of the plane or of a block below 1) or PX_OK. */
PxStatus px_denoise_motion_blocks_u8(const uint8_t* current, const uint8_t* previous, int32_t src_step,
                                     const uint8_t* edges, int32_t edge_step, PxSize size, uint8_t* dst,
                                     int32_t dst_step, uint8_t* history, const DnMotionBlockParams* params);

/* Stores 1 if more than count_threshold pixels of the 16 x 16 block differ from their right or lower
 * neighbour by more than diff_threshold, else 0. diff_threshold is read as signed, and differences stop at
 * 127. Returns PX_ERR_NULL_PTR or PX_OK. */
PxStatus px_edge_test_16x16_u8(const uint8_t* block, int32_t step, uint8_t diff_threshold,
                               uint8_t count_threshold, uint8_t* has_edges);

typedef struct DnTemporalMeanState DnTemporalMeanState;

/* Which of the other two frames give every similar sample of the window, and not just its centre. */
typedef int32_t PxTemporalMeanMode;
enum {
  PX_TMEAN_COLOCATED = 0,
  PX_TMEAN_PREV_WINDOW = 1,
  PX_TMEAN_NEXT_WINDOW = 2,
  PX_TMEAN_BOTH_WINDOWS = 3
};

/* Makes a state for rectangles of exactly this size and these window radii. Returns PX_ERR_NULL_PTR,
 * PX_ERR_SIZE (a radius below 1 or above the size), PX_ERR_NO_MEMORY or PX_OK. After PX_ERR_NO_MEMORY,
 * *state_out is null or a state that can only be freed, and must be. */
PxStatus px_denoise_temporal_mean_init_u8(DnTemporalMeanState** state_out, PxSize size, PxSize radii);

/* Writes the mean of each pixel's window. If any sample of that window in the other two frames differs from
 * the pixel by less than threshold, those frames join as mode says. Pixels on the image's border are copied.
 * Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (roi not inside the image; its size or the radii not the state's),
 * PX_WARN_NO_OPERATION (unknown mode) or PX_OK. */
PxStatus px_denoise_temporal_mean_run_u8(const DnFramePlanes* planes, int32_t src_step, uint8_t* dst,
                                         int32_t dst_step, PxSize src_size, const PxRect* roi, PxSize radii,
                                         int32_t threshold, PxTemporalMeanMode mode,
                                         const DnTemporalMeanState* state);

/* Returns PX_ERR_NULL_PTR or PX_OK. */
PxStatus px_denoise_temporal_mean_free_u8(DnTemporalMeanState* state);

typedef struct DnEdgeBlockState DnEdgeBlockState;

/* Makes a state for rectangles of exactly this size. Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (a dimension
 * below 1), PX_ERR_NO_MEMORY or PX_OK; only the last stores anything. */
PxStatus px_denoise_edge_blocks_init_u8(DnEdgeBlockState** state_out, PxSize size);

/* Copies the current frame and smooths the 8 x 8 blocks at and beside its edges, sparing the edges
 * themselves. A state serves one run at a time. Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (roi not inside the
 * image, or its size not the state's), PX_ERR_ROI_TOO_SMALL (no room for two blocks each way: always below 12
 * samples, never from 20) or PX_OK. */
PxStatus px_denoise_edge_blocks_run_u8(const DnFramePlanes* planes, int32_t src_step, uint8_t* dst,
                                       int32_t dst_step, PxSize src_size, const PxRect* roi,
                                       DnEdgeBlockState* state);

/* Returns PX_ERR_NULL_PTR or PX_OK. */
PxStatus px_denoise_edge_blocks_free_u8(DnEdgeBlockState* state);

/* Copies the pixels on the image's border and the edges, where a smoothed copy differs along a diagonal by
 * threshold or more. Every other pixel becomes the mean of those in its 3 x 3 square that are not edges.
 * work is scratch space of 2 * (roi->width + 3) * (roi->height + 3) bytes; one more row is allocated.
 * Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (an empty image or roi), PX_ERR_ROI_TOO_SMALL (height below 3),
 * PX_ERR_SIZE (roi not inside the image), PX_ERR_STEP (src_step below 1), PX_ERR_NO_MEMORY or PX_OK.
 * An image under 3 columns is copied at any step. */
PxStatus px_denoise_edge_preserving_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                                       PxSize size, const PxRect* roi, int32_t threshold, uint8_t* work);

typedef struct DiMotionState DiMotionState;

/* Makes a state in which the share of the interpolated value (1.0 for all of it) rises with motion along the
 * line through two thresholds and two weights. Sorts both arrays and limits the weights to -32768..32767.
 * Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (a dimension below 3, or a NaN), PX_ERR_NO_MEMORY (null is stored) or
 * PX_OK. */
PxStatus px_deinterlace_motion_init_u8(PxSize size, int32_t thresholds[2], double weights[2],
                                       DiMotionState** state_out);

/* Rebuilds the odd rows of the current frame (field 0) or the even ones (field 1); the others are copied if
 * copy_kept is not 0. A first or last row that would be rebuilt is always copied. A row's own motion is
 * measured against the previous frame if top_first equals field, else against the next.
 * Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (a dimension below 3, or another field) or PX_OK. */
PxStatus px_deinterlace_motion_run_u8(const DnFramePlanes* frames, int32_t src_step, uint8_t* dst,
                                      int32_t dst_step, PxSize size, int32_t top_first, int32_t field,
                                      int32_t copy_kept, const DiMotionState* state);

/* Returns PX_ERR_NULL_PTR, PX_ERR_BAD_STATE (not made by init) or PX_OK. */
PxStatus px_deinterlace_motion_free_u8(DiMotionState* state);

/* Where a band of rows lies in its image. Any other value means the whole image. */
typedef int32_t PxSliceLayout;
enum { PX_SLICE_TOP = 1, PX_SLICE_MIDDLE = 4, PX_SLICE_BOTTOM = 16, PX_SLICE_WHOLE = 21 };

/* Blends each row, at centre_weight / 256 (at most 1), with the rows above and below; the image's first and
 * last rows are copied. A band leaves its last row to the band below, which therefore reads two rows and
 * writes one above its own. Source and destination may be the same; a row then takes in the blended row above
 * it. Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (width below 1, height below 3) or PX_OK. */
PxStatus px_deinterlace_vblend_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                                  PxSize size, uint32_t centre_weight, PxSliceLayout layout);

/* Copies the even rows and rebuilds each odd row from the seven around it. Where the odd field's vertical
 * detail (0..2040) is below threshold, the result stays between the pixels above and below.
 * Returns PX_ERR_NULL_PTR, PX_ERR_SIZE (width below 1, height odd or below 8) or PX_OK. */
PxStatus px_deinterlace_7row_u8(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step,
                                uint16_t threshold, PxSize size);

#ifdef __cplusplus
}
#endif

#endif /* PX_H_ */
