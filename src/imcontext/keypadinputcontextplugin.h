/*
 * Declares the factory that Qt's plugin loader finds by the metadata in jorvint.json.
 */
#ifndef JORVINT_KEYPADINPUTCONTEXTPLUGIN_H
#define JORVINT_KEYPADINPUTCONTEXTPLUGIN_H

#include <qpa/qplatforminputcontextplugin_p.h>

namespace jorvint {

/// The plugin Qt loads for QT_IM_MODULE=jorvint.
class KeypadInputContextPlugin : public QPlatformInputContextPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformInputContextFactoryInterface_iid FILE "jorvint.json")
public:
    // The caller owns the context returned; null means the key is not this plugin's.
    QPlatformInputContext *create(const QString &key, const QStringList &parameters) override;
};

} // namespace jorvint

#endif
