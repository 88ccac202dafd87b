#pragma once
// The program's names for the FANN declarations its network wrapper uses.
// FANN itself (single precision) declares them; nothing is declared again.
#include <floatfann.h>

using PFann = struct fann*;
using TFann_activationfunc_enum = fann_activationfunc_enum;
using TFann_train_enum = fann_train_enum;
using TFann_Connection = fann_connection;
// FANN's output vector is viewed through an array indexed 0..65535.
using Fann_Type_Array = fann_type[65536];
using PFann_Type_Array = const Fann_Type_Array*;
