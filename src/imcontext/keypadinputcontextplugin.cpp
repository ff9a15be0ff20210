/*
 * Makes a new keypad input context for the key jorvint, in whatever letter case, and returns null
 * for other keys.
 */
#include "keypadinputcontextplugin.h"

#include "keypadinputcontext.h"

namespace jorvint {

QPlatformInputContext *KeypadInputContextPlugin::create(const QString &key,
                                                        const QStringList &parameters)
{
    Q_UNUSED(parameters);
    if (key.compare(QLatin1String("jorvint"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return new KeypadInputContext;
}

} // namespace jorvint
