/*
 * Shows an editable list of recent URLs and returns the text left in its edit field. The OK button
 * follows that text and is enabled only while something other than white space is there.
 */
#include "ZInputUrl.h"

#include "ZModal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString ZInputUrl::open(QWidget* parent, const QStringList& recentUrls)
{
    ZInputUrl dialog(parent, recentUrls);
    if (ZModal::exec(&dialog) != QDialog::Accepted)
        return QString();
    return dialog.m_url->currentText().trimmed();
}

ZInputUrl::ZInputUrl(QWidget* parent, const QStringList& recentUrls) : QDialog(parent)
{
    setWindowTitle(tr("Open URL"));
    setMinimumWidth(420);
    auto* column = new QVBoxLayout(this);
    auto* prompt = new QLabel(tr("URL of the file or stream to open:"), this);
    column->addWidget(prompt);

    m_url = new QComboBox(this);
    m_url->setObjectName("urlEdit");
    m_url->setEditable(true);
    // Otherwise Enter would add the typed text to the list; the dialog only offers what the caller
    // passed.
    m_url->setInsertPolicy(QComboBox::NoInsert);
    QStringList urls = recentUrls;
    urls.removeAll(QString());
    // The first occurrence is kept, so the order survives: a, b, a becomes a, b.
    urls.removeDuplicates();
    m_url->addItems(urls);
    prompt->setBuddy(m_url);
    column->addWidget(m_url);
    // Selected, so that typing replaces the preselected URL.
    m_url->lineEdit()->selectAll();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    auto updateOk = [ok](const QString& text) { ok->setEnabled(!text.trimmed().isEmpty()); };
    connect(m_url, &QComboBox::editTextChanged, ok, updateOk);
    // The signal reports only later edits, so the starting state is set by hand: with no recent
    // URLs, OK begins disabled.
    updateOk(m_url->currentText());
}
