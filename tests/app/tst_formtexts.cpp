// Every text of both programs' forms has room in its widget at the default
// font (the platform's: DejaVu Sans at 12 points under the headless platform
// at 96 dpi), in each program's languages: main windows with their pages, the
// older settings and about dialogs, both editor windows and the picture
// dialogs. A text is measured with the font its widget shows it in (after
// style sheets), whatever fallback font Qt picks for its characters, against
// the part of the widget the style leaves for it; and no text or control runs
// into its neighbour. Also the language the two programs share through one
// config.ini: each shows the language it runs in, whichever program stored it.
#include "app/mainwindow.h"
#include "editor/ide.h"
#include "editor/scalepicturedialog.h"
#include "editor/startupimagedialog.h"
#include "legacy/connectdialog.h"
#include "legacy/dialogabout.h"
#include "legacy/ide.h"
#include "legacy/mainwindow.h"
#include "legacy/startupimagedialog.h"
#include "base/programfolder.h"
#include "sensors/settings.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {
using FormMaker = std::function<QWidget *()>;

// The forms, by the name the table rows use.
const QMap<QString, FormMaker> &forms()
{
    static const QMap<QString, FormMaker> all = {
        {"main window", [] { return new MainWindow; }},
        {"editor", [] { return new Ide; }},
        {"startup dialog", [] { return new StartupImageDialog; }},
        // The narrowest display gives the scaling dialog's buttons least room.
        {"picture dialog",
         [] {
             auto *dialog = new ScalePictureDialog;
             dialog->setImage(QStringLiteral("./images/none.jpg"), 240, 320);
             return dialog;
         }},
        // A device theme, so that its name stands beside "Current Theme:".
        {"older main window",
         [] {
             saveTargetUiPath(QStringLiteral("./theme_Neighbour/Neighbour.ui"));
             return new legacy::MainWindow;
         }},
        {"older settings", [] { return new legacy::ConnectDialog; }},
        {"older about", [] { return new legacy::DialogAbout; }},
        {"older editor", [] { return new legacy::Ide(nullptr); }},
        {"older startup dialog", [] { return new legacy::StartupImageDialog(nullptr); }},
    };
    return all;
}

bool hiddenForGood(QWidget *w)
{
    return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// The text as the widget shows it: rich text by its plain text, mnemonic
// markers dropped, one entry per line.
QStringList shownLines(QString text, bool rich, bool mnemonics)
{
    if (rich) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    if (mnemonics)
        text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

QStringList labelLines(QLabel *label)
{
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return shownLines(label->text(), rich, false);
}

// Width of the widest line and height of all lines, as the font and its
// fallbacks lay them out.
QSize textBlock(const QFont &font, const QStringList &lines)
{
    const QFontMetrics metrics(font);
    QSize size(0, 0);
    for (const QString &line : lines) {
        size.setWidth(qMax(size.width(), metrics.horizontalAdvance(line)));
        QTextLayout layout(line, font);
        layout.beginLayout();
        const QTextLine laid = layout.createLine();
        layout.endLayout();
        size.rheight() += qMax(metrics.height(), qCeil(laid.height()));
    }
    return size;
}

// The part of a button the style leaves for its text.
QRect buttonRoom(QAbstractButton *button)
{
    QStyle *style = button->style();
    if (qobject_cast<QToolButton *>(button)) {
        QStyleOptionToolButton option;
        option.initFrom(button);
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        const QSize frame = style->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(0, 0), button);
        return button->rect().adjusted(0, 0, -frame.width(), -frame.height());
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    QRect room = style->subElementRect(contents, &option, button);
    // An icon stands before the text.
    if (!button->icon().isNull())
        room.setLeft(room.left() + button->iconSize().width() + 4);
    return room;
}

// "name: "text" needs w x h, has w x h" for every text that does not fit. One
// line may overhang its widget's height a little (the line spacing holds room
// above and below the letters), so only its width counts; several lines, and
// a text wrapped into lines, must all show.
QStringList cutTexts(QWidget *form)
{
    QStringList cuts;
    auto check = [&](QWidget *w, const QStringList &lines, QSize needs, const QSize &has) {
        if (lines.size() == 1)
            needs.setHeight(0);
        if (needs.width() > has.width() || needs.height() > has.height()) {
            cuts << QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
                        .arg(w->objectName(), lines.join(QLatin1Char('|')))
                        .arg(needs.width())
                        .arg(needs.height())
                        .arg(has.width())
                        .arg(has.height());
        }
    };
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (hiddenForGood(w))
            continue;
        w->ensurePolished();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty())
                continue;
            const int margin = 2 * label->margin();
            const QSize has = label->contentsRect().size() - QSize(margin, margin);
            QStringList lines = labelLines(label);
            QSize needs = textBlock(label->font(), lines);
            if (label->wordWrap()) {
                lines << QString(); // counted as several lines: all must show
                needs = QSize(0, label->heightForWidth(label->width()));
            }
            check(label, lines, needs, has);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Picture buttons that hide their text on purpose.
            if (button->text().isEmpty() || button->styleSheet().contains(QLatin1String("color: transparent")))
                continue;
            const QStringList lines = shownLines(button->text(), false, true);
            check(button, lines, textBlock(button->font(), lines), buttonRoom(button).size());
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = list->isEditable();
            const QRect field
                = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
            // The style draws the item a pixel in from each side of its field.
            for (int i = 0; i < list->count(); ++i) {
                const QStringList lines = {list->itemText(i)};
                check(list, lines, textBlock(list->font(), lines), field.size() - QSize(2, 0));
            }
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (box->title().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect title
                = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            const QStringList lines = shownLines(box->title(), false, true);
            check(box, lines, textBlock(box->font(), lines), QSize(box->width() - title.left(), title.height()));
        }
    }
    return cuts;
}

// Where a widget shows something, in its parent: a label its text as aligned
// in the label, a control all of it; empty for a label without text.
QRect shownArea(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty())
            return QRect();
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        const QSize text = textBlock(label->font(), labelLines(label)).boundedTo(room.size());
        const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
        const Qt::Alignment alignment
            = (label->alignment() & Qt::AlignHorizontal_Mask) | (vertical ? vertical : Qt::AlignVCenter);
        return QStyle::alignedRect(label->layoutDirection(), alignment, text, room).translated(label->pos());
    }
    if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w)
        || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractSlider *>(w))
        return w->geometry();
    return QRect();
}

// "a runs into b" for every two neighbours whose texts or controls share
// pixels: a widget widened for its text must leave its neighbours alone.
QStringList overlaps(QWidget *form)
{
    QStringList found;
    QList<QWidget *> parents = form->findChildren<QWidget *>();
    parents << form;
    for (QWidget *parent : qAsConst(parents)) {
        QList<QPair<QWidget *, QRect>> placed;
        for (QWidget *w : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect area = shownArea(w);
            if (hiddenForGood(w) || area.isEmpty())
                continue;
            for (const auto &other : qAsConst(placed)) {
                if (area.intersects(other.second))
                    found << other.first->objectName() + " runs into " + w->objectName();
            }
            placed.append({w, area});
        }
    }
    return found;
}
}

class TestFormTexts : public QObject
{
    Q_OBJECT

private slots:
    // Each program in its own languages: the current one in English and its
    // three translations, the older one in English and its Chinese.
    void textsFit_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("translation");
        const QStringList current = {"main window", "editor", "startup dialog", "picture dialog"};
        const QStringList older = {"older main window", "older settings", "older about", "older editor",
                                   "older startup dialog"};
        const QList<QPair<QString, QString>> currentLanguages
            = {{"English", ""}, {"Simplified Chinese", "zh_CN.qm"},
               {"Traditional Chinese", "zh_CN_Traditional.qm"}, {"Korean", "Korean.qm"}};
        for (const QString &form : current) {
            for (const auto &language : currentLanguages)
                QTest::newRow(qPrintable(form + ", " + language.first)) << form << language.second;
        }
        for (const QString &form : older) {
            QTest::newRow(qPrintable(form + ", English")) << form << QString();
            QTest::newRow(qPrintable(form + ", Chinese")) << form << QStringLiteral("zh_CN_legacy.qm");
        }
    }

    void textsFit()
    {
        QFETCH(QString, form);
        QFETCH(QString, translation);
        QTranslator translator;
        if (!translation.isEmpty()) {
            QVERIFY(translator.load(QStringLiteral(VISTREL_TRANSLATIONS_DIR "/") + translation));
            QCoreApplication::installTranslator(&translator);
        }
        const auto uninstall = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
        std::unique_ptr<QWidget> window(forms().value(form)());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QStringList cuts = cutTexts(window.get()) + overlaps(window.get());
        QVERIFY2(cuts.isEmpty(), qPrintable("\n" + cuts.join(QLatin1Char('\n'))));
    }

    // Started from one folder, the two programs read and write the same
    // language setting, each in its own names.
    void languageSharedByBothPrograms()
    {
        const QStringList files = {"zh_CN.qm", "zh_CN_Traditional.qm", "Korean.qm", "zh_CN_legacy.qm"};
        for (const QString &file : files) {
            const QString target = seam::programFolder() + "/" + file;
            QFile::remove(target);
            QVERIFY(QFile::copy(QStringLiteral(VISTREL_TRANSLATIONS_DIR "/") + file, target));
        }
        const auto removeFiles = qScopeGuard([files] {
            for (const QString &file : files)
                QFile::remove(seam::programFolder() + "/" + file);
        });
        QFile::remove("config.ini");
        // Each program started, its language item and a button's text read,
        // then the item chosen picked (nothing when empty): in the older
        // program's settings with Ok, on the current one's setting page.
        auto older = [](const QString &chosen) {
            ScriptedPrompt prompt;
            QString shown;
            prompt.onExec = [&](QDialog *dialog) {
                auto *languages = dialog->findChild<QComboBox *>("comboBox_Language");
                shown = languages->currentText();
                if (!chosen.isEmpty())
                    languages->setCurrentText(chosen);
            };
            prompt.execAnswers << QDialog::Accepted;
            legacy::MainWindow window;
            const QString editor = window.findChild<QPushButton *>("pushButton_setStyle")->text();
            window.findChild<QPushButton *>("pushButton_setConnect")->click();
            return shown + "|" + editor;
        };
        auto current = [](const QString &chosen) {
            MainWindow window;
            auto *languages = window.findChild<QComboBox *>("comboBox_Language");
            const QString shown = languages->currentText() + "|"
                + window.findChild<QPushButton *>("pushButton_home")->text();
            if (!chosen.isEmpty())
                languages->setCurrentText(chosen);
            return shown;
        };

        // The older program stores its Chinese; the current one runs in
        // Simplified Chinese, says so, and English chosen there applies.
        QCOMPARE(older("中文"), QString("English|Theme\nEditor"));
        QCOMPARE(loadLanguage(), QString("中文"));
        QCOMPARE(current("English"), QString("简体中文|首页"));
        QCOMPARE(loadLanguage(), QString("English"));
        QCOMPARE(current(QString()), QString("English|Home"));

        // The current program stores Korean; the older one runs in its
        // Chinese, says so, and Ok keeps the stored Korean.
        QCOMPARE(current("Korean"), QString("English|Home"));
        QCOMPARE(older(QString()), QString("中文|主题\n编辑"));
        QCOMPARE(loadLanguage(), QString("Korean"));
        QCOMPARE(current(QString()), QString("Korean|홈"));
        // English chosen in the older program applies to both.
        QCOMPARE(older("English"), QString("中文|主题\n编辑"));
        QCOMPARE(loadLanguage(), QString("English"));
        QCOMPARE(older(QString()), QString("English|Theme\nEditor"));
        QCOMPARE(current(QString()), QString("English|Home"));
    }
};

VISTREL_TEST_MAIN(TestFormTexts)
#include "tst_formtexts.moc"
