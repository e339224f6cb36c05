[playlist]
NumberOfEntries=1
File1=http://127.0.0.1:8480/stream/103
Title1=Night Shift Radio
Length1=-1
Version=2
