#ifndef JORVINT_SATURATING_H
#define JORVINT_SATURATING_H

#include <climits>
#include <cstdint>

namespace jorvint {

/// 32-bit arithmetic that saturates instead of overflowing, for values that
/// come from skins: the exact result, clamped to the 32-bit range.
namespace Saturating {

/// @p value clamped to the 32-bit range.
inline int clampToInt(std::int64_t value)
{
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : int(value));
}
inline int add(int a, int b)
{
    return clampToInt(std::int64_t(a) + b);
}
inline int sub(int a, int b)
{
    return clampToInt(std::int64_t(a) - b);
}
inline int mul(int a, int b)
{
    return clampToInt(std::int64_t(a) * b);
}
/// Truncating division; 0 for a zero divisor, and INT_MIN / -1 clamps.
inline int div(int a, int b)
{
    return b == 0 ? 0 : clampToInt(std::int64_t(a) / b);
}
/// @p value limited to [@p low, @p high].
inline int bound(int low, int value, int high)
{
    return value < low ? low : (value > high ? high : value);
}

} // namespace Saturating

} // namespace jorvint

#endif
