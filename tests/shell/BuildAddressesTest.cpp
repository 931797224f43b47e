#include "AppFixture.h"
#include "RecordingDesktop.h"
#include "Settings.h"
#include "aboutDialog.h"
#include "updateWin.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

// The addresses a build is given hold in every language: the donation and
// software pages open as set, the about box names the maker's host, and the
// message of a failed update check names the update host. The test is also
// built with addresses other than the defaults (tests/install), where a
// language that carried addresses of its own would show.

// Failures show the texts and addresses as written.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
void PrintTo(const QUrl& address, std::ostream* os) {
    *os << address.toString().toStdString();
}

namespace {

QString setting(const char* value) {
    return QString::fromUtf8(value);
}

// Captures the addresses handed to the web browser.
class BrowserSpy : public QObject {
    Q_OBJECT
  public:
    BrowserSpy() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~BrowserSpy() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

class BuildAddresses : public AppFixture, public ::testing::WithParamInterface<bool> {
  protected:
    BuildAddresses() {
        if (GetParam())
            useItalian();
    }
    ~BuildAddresses() override { delete aboutDialog::instance(); }

    RecordingDesktop desktop;
};

TEST_P(BuildAddresses, DonationCommandOpensTheBuildsDonationPage) {
    BrowserSpy browser;
    EXPECT_EQ(App::kAppleDonate(), setting(settings::kDonationUrl));
    app_->_appleDonate_Action();
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(setting(settings::kDonationUrl))});
}

TEST_P(BuildAddresses, AboutBoxNamesTheMakersHostAndOpensTheBuildsSoftwarePage) {
    aboutDialog* box = aboutDialog::instance();
    EXPECT_EQ(box->Statics(4)->text(), QUrl(setting(settings::kMakerSoftwareUrl)).host());
    EXPECT_EQ(aboutDialog::kTovanel(), setting(settings::kMakerSoftwareUrl));
    box->Statics_MouseUp(4, 0, 0);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(setting(settings::kMakerSoftwareUrl))});
}

TEST_P(BuildAddresses, FailedUpdateCheckNamesTheBuildsUpdateHost) {
    const QString message = GetParam() ? QStringLiteral("Impossibile contattare \u201C%1\u201D.\r"
                                                        "Riprova pi\u00F9 tardi.")
                                       : QStringLiteral("\u201C%1\u201D could not be contacted.\r"
                                                        "Please try again later.");
    EXPECT_EQ(updateWin::kNotContacted(), message.arg(QUrl(setting(settings::kUpdateHost)).host()));
}

INSTANTIATE_TEST_SUITE_P(Languages, BuildAddresses, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& italian) {
                             return std::string(italian.param ? "Italian" : "English");
                         });

} // namespace

#include "BuildAddressesTest.moc"
