#include <px.h>

/* The green of a 2 x 2 picture that is reduced to one pixel. */
int mean_green(const uint8_t pixels[12]) {
  const PxSize two = {2, 2}, one = {1, 1};
  const PxRect whole = {0, 0, 2, 2};
  uint8_t mean[3] = {0};
  cpu_choose_dispatch_level();
  px_resize_u8c3(pixels, two, 6, whole, mean, 3, one, 0.5, 0.5, PX_INTERP_AREA);
  return mean[1];
}
