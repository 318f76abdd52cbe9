/*
 * Exits with 0 only if mean_green averages 10, 20, 30 and 40 to 25.
 */
#include <stdint.h>

int mean_green(const uint8_t pixels[12]);

int main(void) {
  const uint8_t pixels[12] = {0, 10, 0, 0, 20, 0, 0, 30, 0, 0, 40, 0};
  return mean_green(pixels) != 25;
}
