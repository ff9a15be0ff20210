#ifndef JORVINT_SKINTABLE_H
#define JORVINT_SKINTABLE_H

namespace jorvint {

/// How the text of a skin key converts.
enum class SkinKind {
    Integer, ///< the leading decimal number, 0 without one, clamped to 32 bits
    Flag, ///< the integer, true when it is not 0
    Colour, ///< QColor's parsing, kept even when invalid
};

/// One key of a widget's skin file: its group and name, the text the store
/// gives when the file lacks it, how that text converts, the widget's @p Rule
/// (an enum of its own) for the value, and the @p Target that receives it.
template<typename Rule, typename Target>
struct SkinKey
{
    const char *group;
    const char *key;
    const char *defaultText;
    SkinKind kind;
    Rule rule;
    Target target;
};

/// A widget's skin file: its name under the store's root and its keys, in the
/// order the widget reads them.
template<typename Key>
struct SkinTable
{
    const char *fileName;
    const Key *keys;
    int count;

    constexpr const Key &operator[](int index) const { return keys[index]; }
    constexpr const Key *begin() const { return keys; }
    constexpr const Key *end() const { return keys + count; }
};

} // namespace jorvint

#endif
