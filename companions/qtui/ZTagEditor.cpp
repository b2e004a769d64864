#include "ZTagEditor.h"

#include "ZModal.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// The flag is applied on every call: a setter called again without it makes an editable field
// read-only.
void fill(QLineEdit* field, const QString& text, bool editable)
{
    field->setText(text);
    field->setReadOnly(!editable);
    field->setCursorPosition(0); // long paths show their start
}
} // namespace

ZTagEditor::ZTagEditor(QWidget* parent) : QDialog(parent)
{
    auto* column = new QVBoxLayout(this);
    m_form = new QFormLayout;
    column->addLayout(m_form);
    m_file = addField(tr("File"), "fileEdit");
    m_title = addField(tr("Title"), "titleEdit");
    m_artist = addField(tr("Artist"), "artistEdit");
    m_album = addField(tr("Album"), "albumEdit");
    m_year = addField(tr("Year"), "yearEdit");
    m_genre = addField(tr("Genre"), "genreEdit");
    m_trackNumber = addField(tr("Track number"), "trackNumberEdit");
    m_copyright = addField(tr("Copyright"), "copyrightEdit");
    m_extended = new QPlainTextEdit(this);
    m_extended->setObjectName("extendedTags");
    m_extended->setReadOnly(true);
    m_extended->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_form->addRow(tr("Other tags"), m_extended);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    setMinimumWidth(420);
}

// Rows are appended, so the order of calls in the constructor is the order on screen.
QLineEdit* ZTagEditor::addField(const QString& label, const QString& name)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setReadOnly(true);
    m_form->addRow(label, field);
    return field;
}

void ZTagEditor::setFile(const QString& text, bool editable)
{
    fill(m_file, text, editable);
}

void ZTagEditor::setTitle(const QString& text, bool editable)
{
    fill(m_title, text, editable);
}

void ZTagEditor::setArtist(const QString& text, bool editable)
{
    fill(m_artist, text, editable);
}

void ZTagEditor::setAlbum(const QString& text, bool editable)
{
    fill(m_album, text, editable);
}

void ZTagEditor::setYear(const QString& text, bool editable)
{
    fill(m_year, text, editable);
}

void ZTagEditor::setGenre(const QString& text, bool editable)
{
    fill(m_genre, text, editable);
}

void ZTagEditor::setTrackNumber(const QString& text, bool editable)
{
    fill(m_trackNumber, text, editable);
}

void ZTagEditor::setCopyright(const QString& text, bool editable)
{
    fill(m_copyright, text, editable);
}

void ZTagEditor::setExtendedTags(const QStringList& lines)
{
    // Replaces the whole text; an empty list clears the box.
    m_extended->setPlainText(lines.join('\n'));
}

int ZTagEditor::exec()
{
    return ZModal::exec(this);
}
