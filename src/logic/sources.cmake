target_sources(App PRIVATE
  logic/state_holder.h
  logic/catalogue_refresh.h logic/catalogue_refresh.cpp
  logic/playback/playback.h logic/playback/playback.cpp
  logic/accounts/accounts.h logic/accounts/accounts.cpp
  logic/recents/recents.h logic/recents/recents.cpp
  logic/guide/guide.h logic/guide/guide.cpp
  logic/blocs/auth_bloc.h logic/blocs/auth_bloc.cpp
  logic/blocs/caty_bloc.h logic/blocs/caty_bloc.cpp
  logic/cubits/download_cubit.h logic/cubits/download_cubit.cpp
  logic/cubits/settings_cubit.h logic/cubits/settings_cubit.cpp
  logic/cubits/favorites_cubit.h logic/cubits/favorites_cubit.cpp
  logic/cubits/watching_cubit.h logic/cubits/watching_cubit.cpp
  logic/cubits/catchup_cubit.h logic/cubits/catchup_cubit.cpp
  logic/cubits/reach_cubit.h logic/cubits/reach_cubit.cpp
)
