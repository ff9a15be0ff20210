#ifndef JORVINT_SKINTABLE_H
#define JORVINT_SKINTABLE_H

#include "saturating.h"
#include "settings.h"
#include "zconfig.h"

#include <QColor>
#include <QLatin1String>
#include <QString>

#include <cstddef>

namespace jorvint {

/// How the text of a skin key converts.
enum class SkinKind {
    Integer, ///< the leading decimal number, 0 without one, clamped to 32 bits
    Flag, ///< the integer, true when it is not 0
    Colour, ///< QColor's parsing, kept even when invalid
};

/// The longest a slide-in may be spread over, in milliseconds, in either skin.
constexpr int MaxSlideMs = 2000;
/// Vibration levels run from 0 to this, in either skin.
constexpr int MaxLevel = 3;

/// The limits that both skin files put on some of their integers; each widget's
/// Rule names them beside its own.
namespace SkinRules {

/// Below 0 becomes 0.
inline int notNegative(int value)
{
    return value < 0 ? 0 : value;
}
/// Limited to 0..MaxLevel.
inline int level(int value)
{
    return Saturating::bound(0, value, MaxLevel);
}
/// Limited to 0..MaxSlideMs.
inline int slideDuration(int value)
{
    return Saturating::bound(0, value, MaxSlideMs);
}

} // namespace SkinRules

/// The member of a widget's @p Values that a key fills: one of its kind, or two integers.
template<typename Values>
struct SkinField
{
    constexpr SkinField(int Values::*member, int Values::*sameMember = nullptr)
        : number(member), sameNumber(sameMember)
    { }
    constexpr SkinField(bool Values::*member) : flag(member) { }
    constexpr SkinField(QColor Values::*member) : colour(member) { }

    int Values::*number = nullptr;
    int Values::*sameNumber = nullptr;
    bool Values::*flag = nullptr;
    QColor Values::*colour = nullptr;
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

    /// The key that fills the integer @p member, or none.
    template<typename Values>
    const Key *find(int Values::*member) const
    {
        for (const Key &key : *this) {
            if (key.target.number == member)
                return &key;
        }
        return nullptr;
    }
    /// The key that fills the colour @p member, or none.
    template<typename Values>
    const Key *find(QColor Values::*member) const
    {
        for (const Key &key : *this) {
            if (key.target.colour == member)
                return &key;
        }
        return nullptr;
    }
};

/// Whether every key of @p keys names a member of its own kind, as
/// storeSkinText() writes through that member alone.
template<typename Key, std::size_t N>
constexpr bool fieldsMatchKinds(const Key (&keys)[N])
{
    for (const Key &key : keys) {
        const auto &field = key.target;
        const bool matches = key.kind == SkinKind::Integer ? field.number != nullptr
                             : key.kind == SkinKind::Flag  ? field.flag != nullptr
                                                           : field.colour != nullptr;
        if (!matches)
            return false;
    }
    return true;
}

/// Converts @p text, the text of @p key, by the key's kind into the member of
/// @p values it names; an integer first goes through @p limit(rule, number,
/// values), which holds the keys stored before this one.
template<typename Values, typename Rule, typename Limit>
void storeSkinText(Values &values, const SkinKey<Rule, SkinField<Values>> &key, const QString &text,
                   Limit limit)
{
    const SkinField<Values> &field = key.target;
    switch (key.kind) {
    case SkinKind::Integer: {
        const int number = limit(key.rule, Settings::toInt(text), values);
        values.*field.number = number;
        if (field.sameNumber)
            values.*field.sameNumber = number;
        break;
    }
    case SkinKind::Flag:
        values.*field.flag = Settings::toFlag(text);
        break;
    case SkinKind::Colour:
        values.*field.colour = Settings::toColor(text);
        break;
    }
}

/// Every key of @p table read from @p config, one after the other in the
/// table's order, each through storeSkinText() with @p limit.
template<typename Values, typename Rule, typename Limit>
Values readSkinValues(const SkinTable<SkinKey<Rule, SkinField<Values>>> &table,
                      const ZConfig &config, Limit limit)
{
    Values values;
    for (const auto &key : table)
        storeSkinText(values, key,
                      config.readEntry(QLatin1String(key.group), QLatin1String(key.key),
                                       QLatin1String(key.defaultText)),
                      limit);
    return values;
}

} // namespace jorvint

#endif
