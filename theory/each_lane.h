// Reads the file named by MV_LANES_FILE once for each kind of lane: with
// MV_LANES plain and no target, for a double on any processor; then, where
// the compiler can build for it, with MV_LANES avx2 and the AVX2 target on
// every function, for a vector of four doubles. A function that takes or
// gives such a vector is thus always built for the same processor as its
// callers: code built with AVX and code built without it pass a vector
// differently, so no vector may cross a call between the two.
//
//   #define MV_LANES_FILE "theory/cosine_kernels.h"
//   #include "theory/each_lane.h"
//
// The file puts its functions in namespace MV_LANES and gives each the
// attribute MV_LANES_TARGET. No include guard: it is read once per file.

#if defined(__GNUC__) && defined(__x86_64__) && !defined(MV_LANES_AVX2)
#define MV_LANES_AVX2 1
#endif

#define MV_LANES plain
#define MV_LANES_TARGET
#include MV_LANES_FILE
#undef MV_LANES
#undef MV_LANES_TARGET

#ifdef MV_LANES_AVX2
#define MV_LANES avx2
#define MV_LANES_TARGET __attribute__((target("avx2")))
#include MV_LANES_FILE
#undef MV_LANES
#undef MV_LANES_TARGET
#endif

#undef MV_LANES_FILE
