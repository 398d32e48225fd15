#include "engine/physics/HullShape.h"

#include <cmath>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZARNOK_HULL_X86 1
#endif

namespace engine::physics {

namespace {

#if defined(ZARNOK_HULL_X86)
bool wideAllowed = true;

bool HasWide() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has && wideAllowed;
}

// Eight corners at a time. Each lane keeps the first greatest of its corners (a dot that is not
// a number never wins, as in Bullet's search); then the first of the greatest lanes wins.
__attribute__((target("avx2"))) int FarthestWide(const float* x, const float* y, const float* z, int n, float ex,
                                                 float ey, float ez) {
  const __m256 dx = _mm256_set1_ps(ex), dy = _mm256_set1_ps(ey), dz = _mm256_set1_ps(ez);
  __m256 top = _mm256_set1_ps(-INFINITY);
  __m256i at = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), won = _mm256_set1_epi32(-1);
  const __m256i eight = _mm256_set1_epi32(8);
  for (int i = 0; i < n; i += 8) {
    // (x dx + y dy) + z dz, as Bullet sums it.
    const __m256 dot = _mm256_add_ps(
        _mm256_add_ps(_mm256_mul_ps(_mm256_loadu_ps(x + i), dx), _mm256_mul_ps(_mm256_loadu_ps(y + i), dy)),
        _mm256_mul_ps(_mm256_loadu_ps(z + i), dz));
    const __m256 gain = _mm256_cmp_ps(dot, top, _CMP_GT_OQ);
    top = _mm256_max_ps(dot, top);  // keeps `top` where `dot` is not a number
    won = _mm256_blendv_epi8(won, at, _mm256_castps_si256(gain));
    at = _mm256_add_epi32(at, eight);
  }
  __m256 most = _mm256_max_ps(top, _mm256_permute2f128_ps(top, top, 1));
  most = _mm256_max_ps(most, _mm256_permute_ps(most, 0x4E));
  most = _mm256_max_ps(most, _mm256_permute_ps(most, 0xB1));
  __m256i first =
      _mm256_blendv_epi8(_mm256_set1_epi32(INT32_MAX), won, _mm256_castps_si256(_mm256_cmp_ps(top, most, _CMP_EQ_OQ)));
  first = _mm256_min_epi32(first, _mm256_permute2x128_si256(first, first, 1));
  first = _mm256_min_epi32(first, _mm256_shuffle_epi32(first, 0x4E));
  first = _mm256_min_epi32(first, _mm256_shuffle_epi32(first, 0xB1));
  return _mm256_cvtsi256_si32(first);
}

// The same four at a time (any x86-64 processor).
__attribute__((noinline)) int FarthestNarrow(const float* x, const float* y, const float* z, int n, float ex, float ey,
                                             float ez) {
  const __m128 dx = _mm_set1_ps(ex), dy = _mm_set1_ps(ey), dz = _mm_set1_ps(ez);
  __m128 top = _mm_set1_ps(-INFINITY);
  __m128i at = _mm_setr_epi32(0, 1, 2, 3), won = _mm_set1_epi32(-1);
  const __m128i four = _mm_set1_epi32(4);
  for (int i = 0; i < n; i += 4) {
    const __m128 dot = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(x + i), dx), _mm_mul_ps(_mm_loadu_ps(y + i), dy)),
                                  _mm_mul_ps(_mm_loadu_ps(z + i), dz));
    const __m128i gain = _mm_castps_si128(_mm_cmpgt_ps(dot, top));
    top = _mm_max_ps(dot, top);
    won = _mm_or_si128(_mm_and_si128(gain, at), _mm_andnot_si128(gain, won));
    at = _mm_add_epi32(at, four);
  }
  alignas(16) float value[4];
  alignas(16) int32_t index[4];
  _mm_store_ps(value, top);
  _mm_store_si128(reinterpret_cast<__m128i*>(index), won);
  int best = -1;
  float most = -INFINITY;
  for (int lane = 0; lane < 4; ++lane)
    if (index[lane] >= 0 && (best < 0 || value[lane] > most || (value[lane] == most && index[lane] < best))) {
      most = value[lane];
      best = index[lane];
    }
  return best;
}
#else
int FarthestNarrow(const float* x, const float* y, const float* z, int n, float ex, float ey, float ez) {
  int best = -1;
  float most = -INFINITY;
  for (int i = 0; i < n; ++i)
    if (const float dot = x[i] * ex + y[i] * ey + z[i] * ez; dot > most) {
      most = dot;
      best = i;
    }
  return best;
}
#endif

}  // namespace

HullShape::HullShape(const std::vector<glm::dvec3>& corners) {
  for (const glm::dvec3& p : corners) addPoint(btVector3(btScalar(p.x), btScalar(p.y), btScalar(p.z)), false);
  const int n = getNumPoints();
  const btVector3* p = n > 0 ? getUnscaledPoints() : nullptr;
  for (int i = 0; i < (n + 7) / 8 * 8; ++i) {
    const btVector3& q = p[i < n ? i : n - 1];  // a copy never wins a tie: it comes later
    x_.push_back(q.x());
    y_.push_back(q.y());
    z_.push_back(q.z());
  }
#if defined(ZARNOK_HULL_X86)
  wide_ = HasWide();
#endif
  // Bullet's collision code searches a shape of its own hull type inline; this type makes it ask
  // this shape, which still collides as a polyhedron.
  m_shapeType = CUSTOM_POLYHEDRAL_SHAPE_TYPE;
  recalcLocalAabb();
}

void HullShape::AllowWide([[maybe_unused]] bool allowed) {
#if defined(ZARNOK_HULL_X86)
  wideAllowed = allowed;
#endif
}

btVector3 HullShape::localGetSupportingVertexWithoutMargin(const btVector3& dir) const {
  const int n = int(x_.size());
  if (n == 0) return btVector3(0, 0, 0);
  const btVector3 d = dir * m_localScaling;
  // A direction that is not finite (a body already lost to NaN) gives the first corner: Bullet's
  // own search finds no greatest dot there and reads before its points.
  int best = -1;
  if (d.x() * 0 + d.y() * 0 + d.z() * 0 == 0) {
#if defined(ZARNOK_HULL_X86)
    if (wide_)
      best = FarthestWide(x_.data(), y_.data(), z_.data(), n, d.x(), d.y(), d.z());
    else
#endif
      best = FarthestNarrow(x_.data(), y_.data(), z_.data(), n, d.x(), d.y(), d.z());
  }
  return getUnscaledPoints()[best < 0 ? 0 : best] * m_localScaling;
}

}  // namespace engine::physics
