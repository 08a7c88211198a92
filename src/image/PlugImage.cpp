// The card's production records and the file name plugged into the image,
// as the plug table says.
#include "app/UpdateDialog.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"

void UpdateDialog::PlugImage() {
    image::PlugImage(m_image, m_pda, image::kPlugTable);
}
