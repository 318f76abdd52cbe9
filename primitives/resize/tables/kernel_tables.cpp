#include "resize/tables/kernel_tables.h"

#include "resize/passes/nearest.h"
#include "resize/tables/kernels.h"
#include "resize/tables/second_set.h"

namespace px {
namespace {

constexpr RszKernelTables::Nearest kNearest{
    .c3 = {rsz_nearest_u8c3, rsz_nearest_u16c3, rsz_nearest_f32c3, rsz_nearest_u16c3},
    .c1 = {rsz_nearest_u8c1, rsz_nearest_u16c1, rsz_nearest_f32c1, rsz_nearest_u16c1},
    .c4 = {rsz_nearest_u8c4, rsz_nearest_u16c4, rsz_nearest_f32c4, rsz_nearest_u16c4},
    .f64c1 = rsz_nearest_f64c1,
    .f64c3 = rsz_nearest_f64c3,
    .f64c4 = rsz_nearest_f64c4,
};

}  // namespace

constinit const RszKernelTables rsz_kernels_lv01{
    .nearest = kNearest,
    .linear{.four_type{
                {rsz_linear_u8cn_lv01, rsz_linear_u16cn_lv01, rsz_linear_f32cn_lv01, rsz_linear_s16cn_lv01},
                {rsz_linear_u8c1_lv01, rsz_linear_u16c1_lv01, rsz_linear_f32c1_lv01, rsz_linear_s16c1_lv01}},
            .five_type{{rsz_linear5t_u8cn_lv01, rsz_linear5t_u16cn_lv01, rsz_linear5t_f32cn_lv01234,
                        rsz_linear5t_s16cn_lv01},
                       {rsz_linear5t_u8c1_lv01, rsz_linear5t_u16c1_lv01, rsz_linear5t_f32c1_lv01234,
                        rsz_linear5t_s16c1_lv01},
                       rsz_linear5t_f64c1_lv01234,
                       rsz_linear5t_f64cn_lv01234}},
    .weighted4{.weighted{{rsz_weighted4_u8cn_lv01, rsz_weighted4_u16cn_lv01, rsz_weighted4_f32cn_lv01,
                          rsz_weighted4_s16cn_lv01},
                         {rsz_weighted4_u8c1_lv01, rsz_weighted4_u16c1_lv01, rsz_weighted4_f32c1_lv01,
                          rsz_weighted4_s16c1_lv01},
                         rsz_weighted4_f64c1_lv01,
                         rsz_weighted4_f64cn_lv01}},
    .sixtap{
        .weighted{{rsz_sixtap_u8cn_lv01, rsz_sixtap_u16cn_lv01, rsz_sixtap_f32cn_lv01, rsz_sixtap_s16cn_lv01},
                  {rsz_sixtap_u8c1_lv01, rsz_sixtap_u16c1_lv01, rsz_sixtap_f32c1_lv01, rsz_sixtap_s16c1_lv01},
                  rsz_sixtap_f64c1_lv0123,
                  rsz_sixtap_f64cn_lv01234},
        .cubic{{rsz_cubic_u8cn_lv01, rsz_cubic_u16cn_lv01, rsz_cubic_f32cn_lv01},
               {rsz_cubic_u8c1_lv01, rsz_cubic_u16c1_lv01, rsz_cubic_f32c1_lv01}},
        .lanczos{{rsz_lanczos_u8cn_lv01, rsz_lanczos_u16cn_lv01, rsz_lanczos_f32cn_lv01},
                 {rsz_lanczos_u8c1_lv01, rsz_lanczos_u16c1_lv01, rsz_lanczos_f32c1_lv01}}},
};

constinit const RszKernelTables rsz_kernels_lv23{
    .nearest = kNearest,
    .linear{.four_type{
                {rsz_linear_u8cn_lv23, rsz_linear_u16cn_lv23, rsz_linear_f32cn_lv23, rsz_linear_s16cn_lv23},
                {rsz_linear_u8c1_lv23, rsz_linear_u16c1_lv23, rsz_linear_f32c1_lv23, rsz_linear_s16c1_lv23}},
            .five_type{{rsz_linear5t_u8cn_lv23, rsz_linear5t_u16cn_lv23, rsz_linear5t_f32cn_lv01234,
                        rsz_linear5t_s16cn_lv23},
                       {rsz_linear5t_u8c1_lv23, rsz_linear5t_u16c1_lv23, rsz_linear5t_f32c1_lv01234,
                        rsz_linear5t_s16c1_lv23},
                       rsz_linear5t_f64c1_lv01234,
                       rsz_linear5t_f64cn_lv01234}},
    .weighted4{.weighted{{rsz_weighted4_u8cn_lv23, rsz_weighted4_u16cn_lv23, rsz_weighted4_f32cn_lv234,
                          rsz_weighted4_s16cn_lv23},
                         {rsz_weighted4_u8c1_lv23, rsz_weighted4_u16c1_lv23, rsz_weighted4_f32c1_lv234,
                          rsz_weighted4_s16c1_lv23},
                         rsz_weighted4_f64c1_lv234,
                         rsz_weighted4_f64cn_lv234}},
    .sixtap{
        .weighted{{rsz_sixtap_u8cn_lv23, rsz_sixtap_u16cn_lv23, rsz_sixtap_f32cn_lv23, rsz_sixtap_s16cn_lv23},
                  {rsz_sixtap_u8c1_lv23, rsz_sixtap_u16c1_lv23, rsz_sixtap_f32c1_lv23, rsz_sixtap_s16c1_lv23},
                  rsz_sixtap_f64c1_lv0123,
                  rsz_sixtap_f64cn_lv01234},
        .cubic{{rsz_cubic_u8cn_lv23, rsz_cubic_u16cn_lv23, rsz_cubic_f32cn_lv23},
               {rsz_cubic_u8c1_lv23, rsz_cubic_u16c1_lv23, rsz_cubic_f32c1_lv23}},
        .lanczos{{rsz_lanczos_u8cn_lv23, rsz_lanczos_u16cn_lv23, rsz_lanczos_f32cn_lv23},
                 {rsz_lanczos_u8c1_lv23, rsz_lanczos_u16c1_lv23, rsz_lanczos_f32c1_lv23}}},
};

constinit const RszKernelTables rsz_kernels_lv4{
    .nearest = kNearest,
    .linear{
        .four_type{{rsz_linear_u8cn_lv4, rsz_linear_u16cn_lv4, rsz_linear_f32cn_lv4, rsz_linear_s16cn_lv4},
                   {rsz_linear_u8c1_lv4, rsz_linear_u16c1_lv4, rsz_linear_f32c1_lv4, rsz_linear_s16c1_lv4}},
        .five_type{{rsz_linear5t_u8cn_lv4, rsz_linear5t_u16cn_lv4, rsz_linear5t_f32cn_lv01234,
                    rsz_linear5t_s16cn_lv4},
                   {rsz_linear5t_u8c1_lv4, rsz_linear5t_u16c1_lv4, rsz_linear5t_f32c1_lv01234,
                    rsz_linear5t_s16c1_lv4},
                   rsz_linear5t_f64c1_lv01234,
                   rsz_linear5t_f64cn_lv01234}},
    .weighted4{.weighted{
        {rsz_weighted4_u8cn_lv4, rsz_weighted4_u16cn_lv4, rsz_weighted4_f32cn_lv234, rsz_weighted4_s16cn_lv4},
        {rsz_weighted4_u8c1_lv4, rsz_weighted4_u16c1_lv4, rsz_weighted4_f32c1_lv234, rsz_weighted4_s16c1_lv4},
        rsz_weighted4_f64c1_lv234,
        rsz_weighted4_f64cn_lv234}},
    .sixtap{.weighted{{rsz_sixtap_u8cn_lv4, rsz_sixtap_u16cn_lv4, rsz_sixtap_f32cn_lv4, rsz_sixtap_s16cn_lv4},
                      {rsz_sixtap_u8c1_lv4, rsz_sixtap_u16c1_lv4, rsz_sixtap_f32c1_lv4, rsz_sixtap_s16c1_lv4},
                      rsz_sixtap_f64c1_lv4,
                      rsz_sixtap_f64cn_lv01234},
            .cubic{{rsz_cubic_u8cn_lv4, rsz_cubic_u16cn_lv4, rsz_cubic_f32cn_lv4},
                   {rsz_cubic_u8c1_lv4, rsz_cubic_u16c1_lv4, rsz_cubic_f32c1_lv4}},
            .lanczos{{rsz_lanczos_u8cn_lv4, rsz_lanczos_u16cn_lv4, rsz_lanczos_f32cn_lv4},
                     {rsz_lanczos_u8c1_lv4, rsz_lanczos_u16c1_lv4, rsz_lanczos_f32c1_lv4}}},
};

constinit const RszKernelTables rsz_kernels_lv5{
    .nearest = kNearest,
    .linear{
        .four_type{{rsz_linear_u8cn_lv5, rsz_linear_u16cn_lv5, rsz_linear_f32cn_lv5, rsz_linear_s16cn_lv5},
                   {rsz_linear_u8c1_lv5, rsz_linear_u16c1_lv5, rsz_linear_f32c1_lv5, rsz_linear_s16c1_lv5}},
        .five_type{
            {rsz_linear5t_u8cn_lv5, rsz_linear5t_u16cn_lv5, rsz_linear5t_f32cn_lv5, rsz_linear5t_s16cn_lv5},
            {rsz_linear5t_u8c1_lv5, rsz_linear5t_u16c1_lv5, rsz_linear5t_f32c1_lv5, rsz_linear5t_s16c1_lv5},
            rsz_linear5t_f64c1_lv5,
            rsz_linear5t_f64cn_lv5}},
    .weighted4{.weighted{
        {rsz_weighted4_u8cn_lv5, rsz_weighted4_u16cn_lv5, rsz_weighted4_f32cn_lv5, rsz_weighted4_s16cn_lv5},
        {rsz_weighted4_u8c1_lv5, rsz_weighted4_u16c1_lv5, rsz_weighted4_f32c1_lv5, rsz_weighted4_s16c1_lv5},
        rsz_weighted4_f64c1_lv5,
        rsz_weighted4_f64cn_lv5}},
    .sixtap{.weighted{{rsz_sixtap_u8cn_lv5, rsz_sixtap_u16cn_lv5, rsz_sixtap_f32cn_lv5, rsz_sixtap_s16cn_lv5},
                      {rsz_sixtap_u8c1_lv5, rsz_sixtap_u16c1_lv5, rsz_sixtap_f32c1_lv5, rsz_sixtap_s16c1_lv5},
                      rsz_sixtap_f64c1_lv5,
                      rsz_sixtap_f64cn_lv5},
            .cubic{{rsz_cubic_u8cn_lv5, rsz_cubic_u16cn_lv5, rsz_cubic_f32cn_lv5},
                   {rsz_cubic_u8c1_lv5, rsz_cubic_u16c1_lv5, rsz_cubic_f32c1_lv5}},
            .lanczos{{rsz_lanczos_u8cn_lv5, rsz_lanczos_u16cn_lv5, rsz_lanczos_f32cn_lv5},
                     {rsz_lanczos_u8c1_lv5, rsz_lanczos_u16c1_lv5, rsz_lanczos_f32c1_lv5}}},
};

constinit const RszKernelTables rsz_kernels_second{
    .nearest{.c3 = {rsz_nearest_u8c3_second, rsz_nearest_u16c3_second, rsz_nearest_f32c3,
                    rsz_nearest_u16c3_second},
             .c1 = {rsz_nearest_u8c1_second, rsz_nearest_u16c1_second, rsz_nearest_f32c1_second,
                    rsz_nearest_u16c1_second},
             .c4 = {rsz_nearest_u8c4_second, rsz_nearest_u16c4_second, rsz_nearest_f32c4_second,
                    rsz_nearest_u16c4_second},
             .f64c1 = rsz_nearest_f64c1_second,
             .f64c3 = rsz_nearest_f64c3,
             .f64c4 = rsz_nearest_f64c4_second},
    .linear{.four_type{{rsz_linear_u8cn_second, rsz_linear_u16cn_second, rsz_linear_f32cn_second,
                        rsz_linear_s16cn_second},
                       {rsz_linear_u8c1_second, rsz_linear_u16c1_second, rsz_linear_f32c1_second,
                        rsz_linear_s16c1_second}},
            .five_type{{rsz_linear5t_u8cn_second, rsz_linear5t_u16cn_second, rsz_linear5t_f32cn_second,
                        rsz_linear5t_s16cn_second},
                       {rsz_linear5t_u8c1_second, rsz_linear5t_u16c1_second, rsz_linear5t_f32c1_second,
                        rsz_linear5t_s16c1_second},
                       rsz_linear5t_f64c1_second,
                       rsz_linear5t_f64cn_second}},
    .weighted4{.weighted{{rsz_weighted4_u8cn_second, rsz_weighted4_u16cn_second, rsz_weighted4_f32cn_second,
                          rsz_weighted4_s16cn_second},
                         {rsz_weighted4_u8c1_second, rsz_weighted4_u16c1_second, rsz_weighted4_f32c1_second,
                          rsz_weighted4_s16c1_second},
                         rsz_weighted4_f64c1_second,
                         rsz_weighted4_f64cn_second}},
    .sixtap{.weighted{{rsz_sixtap_u8cn_second, rsz_sixtap_u16cn_second, rsz_sixtap_f32cn_second,
                       rsz_sixtap_s16cn_second},
                      {rsz_sixtap_u8c1_second, rsz_sixtap_u16c1_second, rsz_sixtap_f32c1_second,
                       rsz_sixtap_s16c1_second},
                      rsz_sixtap_f64c1_second,
                      rsz_sixtap_f64cn_second},
            .cubic{{rsz_cubic_u8cn_second, rsz_cubic_u16cn_second, rsz_cubic_f32cn_second},
                   {rsz_cubic_u8c1_second, rsz_cubic_u16c1_second, rsz_cubic_f32c1_second}},
            .lanczos{{rsz_lanczos_u8cn_second, rsz_lanczos_u16cn_second, rsz_lanczos_f32cn_second},
                     {rsz_lanczos_u8c1_second, rsz_lanczos_u16c1_second, rsz_lanczos_f32c1_second}}},
};

}  // namespace px
