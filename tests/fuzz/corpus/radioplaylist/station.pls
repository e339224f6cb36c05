[playlist]
NumberOfEntries=1
File1=http://127.0.0.1:8480/stream/101
Title1=Harbour FM
Length1=-1
Version=2
