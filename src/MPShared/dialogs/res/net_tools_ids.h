// Resource and control ids of the connection test and the upload dialogs. Plain macros: the resource
// script includes this file too.
#pragma once

#define IDD_LRC_UPLOAD 218
#define IDD_LRC_UPLOAD_EXIST 224
#define IDD_INET_TEST 235

#define IDC_INET_TEST_LOG 1008
#define IDC_UPLOAD_ALBUM 1034
#define IDC_UPLOAD_TITLE 1021
#define IDC_UPLOAD_ARTIST 1029
#define IDC_UPLOAD_FOLDER 1042
#define IDC_UPLOAD_COMMENT 1047
#define IDC_UPLOAD_FILES 1075
#define IDC_UPLOAD_BROWSE 1232
#define IDC_UPLOAD_REFRESH 1235
#define IDC_UPLOAD_FILE_NAME 1284
#define IDC_UPLOAD 1306
#define IDC_UPLOAD_EXIST_LIST 1314
#define IDC_UPLOAD_COMMENT_LABEL 1327
#define IDC_UPLOAD_EDIT 1393
#define IDC_UPLOAD_HELP 135
