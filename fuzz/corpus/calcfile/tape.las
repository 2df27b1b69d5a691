12
+
3
=
15
-------------xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx-------------
                          UUSI  LASKU                          
-------------xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx-------------
