#include "StatusBitmaps.h"

// The pictures are drawn by scripts/draw-pictures.py.
#include "cutoff.xpm"
#include "err_lambda.xpm"
#include "err_lambda_grey.xpm"
#include "err_tps.xpm"
#include "err_tps_grey.xpm"
#include "function_grey.xpm"
#include "gas.xpm"
#include "lpg.xpm"
#include "pumpup.xpm"
#include "tps_full.xpm"
#include "tps_idle.xpm"
#include "tps_norm.xpm"
#include "tuning.xpm"
#include "tuning_grey.xpm"
#include "warmup.xpm"
#include "warmup_grey.xpm"

namespace {

struct NamedPicture {
    const char* name;
    const char* const* xpm;
};

const NamedPicture Pictures[] = {
    {"res/gas.xpm", gas_xpm},
    {"res/lpg.xpm", lpg_xpm},
    {"res/tuning.xpm", tuning_xpm},
    {"res/tuning_grey.xpm", tuning_grey_xpm},
    {"res/warmup.xpm", warmup_xpm},
    {"res/warmup_grey.xpm", warmup_grey_xpm},
    {"res/tps_idle.xpm", tps_idle_xpm},
    {"res/tps_norm.xpm", tps_norm_xpm},
    {"res/tps_full.xpm", tps_full_xpm},
    {"res/pumpup.xpm", pumpup_xpm},
    {"res/cutoff.xpm", cutoff_xpm},
    {"res/function_grey.xpm", function_grey_xpm},
    {"res/err_lambda.xpm", err_lambda_xpm},
    {"res/err_lambda_grey.xpm", err_lambda_grey_xpm},
    {"res/err_tps.xpm", err_tps_xpm},
    {"res/err_tps_grey.xpm", err_tps_grey_xpm},
};

} // namespace

wxBitmap StatusBitmap(const wxString& name)
{
    for (const NamedPicture& picture : Pictures)
        if (name == picture.name)
            return wxBitmap(picture.xpm);
    return wxBitmap();
}
