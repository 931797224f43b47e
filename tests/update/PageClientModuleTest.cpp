#include "PageClientModule.h"

#include "AppFixture.h"
#include "LogRecorder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLibrary>

namespace {

const QString kBuiltModule = QStringLiteral(CANTIVEL_UPDATE_CLIENT_MODULE);

pageClientModule::Figures figuresOf(const QString& module) {
    QFile file(module);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << module.toStdString();
    return {file.size(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)};
}

QStringList updateWarnings() {
    QStringList warnings;
    for (const LogRecorder::Line& line : LogRecorder::lines())
        if (line.category == QLatin1String("cantivel.update") && line.type == QtWarningMsg)
            warnings << line.text;
    return warnings;
}

} // namespace

class PageClientModuleTest : public AppFixture {};

TEST_F(PageClientModuleTest, TheModuleThisBuildLinkedHasTheFiguresItWasBuiltWith) {
    const LogRecorder log;
    const pageClientModule::Figures built = pageClientModule::thisBuild();
    EXPECT_EQ(built.size, figuresOf(kBuiltModule).size);
    EXPECT_EQ(built.sha256.toHex(), figuresOf(kBuiltModule).sha256.toHex());
    EXPECT_TRUE(pageClientModule::newClient(kBuiltModule, {}, {}));
    EXPECT_TRUE(updateWarnings().isEmpty()) << updateWarnings().join(u'\n').toStdString();
}

TEST_F(PageClientModuleTest, AModuleOfAnotherInterfaceIsNeverAskedForAClient) {
    const struct {
        const char* name;
        const char* module;
        QString why;
    } cases[] = {
        {"another version", CANTIVEL_OTHER_INTERFACE_MODULE,
         QStringLiteral("it answers interface version %1, not %2")
             .arg(kPageClientInterface + 1)
             .arg(kPageClientInterface)},
        {"no version", CANTIVEL_NO_INTERFACE_MODULE, QStringLiteral("it has no interface version")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString module = QString::fromUtf8(c.module);
        const LogRecorder log;
        // The file is the one expected; only what it answers is not.
        EXPECT_FALSE(pageClientModule::newClient(module, figuresOf(module), {}, {}));
        const auto* asked =
            reinterpret_cast<int*>(QLibrary(module).resolve("cantivel_clientsAsked"));
        ASSERT_TRUE(asked);
        EXPECT_EQ(*asked, 0);
        const QStringList warnings = updateWarnings();
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(module)) << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].contains(c.why)) << warnings[0].toStdString();
    }
}
