/* Shows that px.h is C, and that a C program links against it. */
#include "px.h"

int px_works_from_c(void) {
  const PxSize size = {3, 2};
  int32_t step;
  uint8_t* image;
  int works;

  cpu_choose_dispatch_level();
  image = px_alloc_u8c1(size.width, size.height, &step);
  works = px_set_u8c1(7, image, step, size) == PX_OK && image[step + 2] == 7;
  px_free(image);
  return works;
}
