zentrova_test(tst_auth_bloc logic/tst_auth_bloc.cpp logic/state_recorder.h)
zentrova_test(tst_catalogue_state logic/tst_catalogue_state.cpp logic/state_recorder.h)
zentrova_test(tst_local_state logic/tst_local_state.cpp logic/state_recorder.h)
