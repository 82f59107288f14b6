; Ein kleines FORTH, dessen Koepfe mit dem Verkettungsfeld beginnen: es
; zeigt auf den Kopf davor, dann folgen ein Laengenbyte, der Name und das
; Codefeld (DEFW $+2 fuer Maschinencode, DEFW enter fuer Doppelpunkt-
; woerter, DEFW dovar fuer Variablen). IY haelt die Adresse von NEXT.
        ORG 3000h
        JP start
        DEFB 0,9,'Q',0Dh
start:  LD SP,1780h
        LD IX,1700h
        LD IY,next
        LD DE,main
        JP next
; NEXT: DE zeigt in die Liste, HL bekommt das Codefeld
next:   EX DE,HL
        LD E,(HL)
        INC HL
        LD D,(HL)
        INC HL
        EX DE,HL
        PUSH DE
        LD E,(HL)
        INC HL
        LD D,(HL)
        EX DE,HL
        POP DE
        JP (HL)
enter:  DEC IX
        LD (IX+0),D
        DEC IX
        LD (IX+0),E
        INC HL
        EX DE,HL
        JP (IY)
dovar:  INC HL
        PUSH HL
        JP (IY)
l_exit: DEFW 0
        DEFB 4
        DEFM "EXIT"
exit:   DEFW $+2
        LD E,(IX+0)
        INC IX
        LD D,(IX+0)
        INC IX
        JP (IY)
l_lit:  DEFW l_exit
        DEFB 3
        DEFM "LIT"
lit:    DEFW $+2
        EX DE,HL
        LD E,(HL)
        INC HL
        LD D,(HL)
        INC HL
        PUSH DE
        EX DE,HL
        JP (IY)
l_emit: DEFW l_lit
        DEFB 4
        DEFM "EMIT"
emit:   DEFW $+2
        POP HL
        LD A,L
        RST 10h
        JP (IY)
l_key:  DEFW l_emit
        DEFB 3
        DEFM "KEY"
key:    DEFW $+2
        RST 08h
        LD L,A
        LD H,0
        PUSH HL
        JP (IY)
l_swap: DEFW l_key
        DEFB 4
        DEFM "SWAP"
swap:   DEFW $+2
        POP HL
        EX (SP),HL
        PUSH HL
        JP (IY)
l_fetch:
        DEFW l_swap
        DEFB 1
        DEFM "@"
fetch:  DEFW $+2
        POP HL
        LD A,(HL)
        INC HL
        LD H,(HL)
        LD L,A
        PUSH HL
        JP (IY)
l_store:
        DEFW l_fetch
        DEFB 1
        DEFM "!"
store:  DEFW $+2
        POP HL
        POP BC
        LD (HL),C
        INC HL
        LD (HL),B
        JP (IY)
l_again:
        DEFW l_store
        DEFB 5
        DEFM "AGAIN"
again:  DEFW $+2
        EX DE,HL
        LD E,(HL)
        INC HL
        LD D,(HL)
        JP (IY)
l_base: DEFW l_again
        DEFB 4
        DEFM "BASE"
base:   DEFW dovar
        DEFW 10
l_echo: DEFW l_base
        DEFB 4
        DEFM "ECHO"
echo:   DEFW enter
        DEFW key,emit,exit
l_main: DEFW l_echo
        DEFB 4
        DEFM "MAIN"
main_w: DEFW enter
main:   DEFW lit,16,base,store
loop:   DEFW echo,again,loop
dict:   DEFW l_main
        END
